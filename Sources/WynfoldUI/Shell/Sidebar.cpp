/*
 * Builds and paints the sidebar from plans made elsewhere. The constructor makes a fixed set of
 * row buttons once; presenting a plan then refills, shows or hides them, and each button repaints
 * itself from the row it holds. A click goes the other way: it hands the section of the button's
 * present row to the caller's callback, which decides what to show. The selection is therefore not
 * changed by the click itself but by the next plan.
 */
#include "WynfoldUI/Shell/Sidebar.h"

#include "WynfoldUI/Kit/Button.h"
#include "WynfoldUI/Kit/ChoiceButtonAccessibility.h"
#include "WynfoldUI/Kit/ControlColors.h"
#include "WynfoldUI/Kit/FocusRing.h"
#include "WynfoldUI/Kit/Fonts.h"
#include "WynfoldUI/Kit/PlainLabel.h"
#include "WynfoldUI/Kit/QtText.h"
#include "WynfoldUI/Kit/Symbols.h"
#include "WynfoldUI/Kit/TextStyles.h"
#include "WynfoldUI/Kit/ThemeFollower.h"
#include "WynfoldUI/Kit/WynfoldMark.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace wynfold::ui {
namespace {

constexpr int horizontalPadding = 13;
constexpr int verticalPadding = 12;

// What text needs against its ground.
constexpr double readableContrast = 4.5;

// Relative luminance as WCAG defines it: each sRGB channel is made linear, then weighted. White
// gives 0.2126 + 0.7152 + 0.0722 = 1, black gives 0.
double luminance(const QColor& color) {
    const auto channel = [](double value) {
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) +
           0.0722 * channel(color.blueF());
}

// The order of the arguments does not matter. Black on white gives 1.05 / 0.05 = 21, two equal
// colours give 1.
double contrast(const QColor& a, const QColor& b) {
    const double first = luminance(a);
    const double second = luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// The chosen row's badge: its title's colour a step quieter, as the secondary text is to the
// primary, but never below what text needs on the row's wash; where even a small step would
// fall below that (the light accent), the title's colour itself.
QColor quieterBadge(const WynfoldTheme& theme, const QColor& title) {
    // The wash is laid over the sidebar colour first, because contrast has to be measured against
    // the ground that is seen.
    const auto ground = seenOver(theme.selection, theme.sidebar);
    const double step = theme.scheme == ColorScheme::dark ? 0.72 : 0.76;
    // Raises the opacity by 0.01 until the blend is readable. In the dark scheme it tries 0.72,
    // 0.73 and so on, and stops before 1, so the first hit is the quietest badge that passes.
    for (double opacity = step; opacity < 1; opacity += 0.01)
        if (const auto badge = blendedOver(title, ground, opacity);
            contrast(badge, ground) >= readableContrast)
            return badge;
    return title;
}

} // namespace

SidebarButton::SidebarButton(QWidget* parent)
    : QAbstractButton(parent) {
    ChoiceButtonAccessibility<SidebarButton>::installFactory();
    setCursor(Qt::PointingHandCursor);
    setFont(systemFont(13, QFont::Medium));
    setFocusRingRadius(*this, 9);
}

void SidebarButton::present(const SidebarRow& row) {
    // An unchanged row costs no layout, repaint or accessibility event, so a plan may be presented
    // as often as wanted.
    if (row == row_)
        return;
    // Must be compared before `row_` is overwritten, or the change would never be seen.
    const bool selectionChanged = row.selected != row_.selected;
    row_ = row;
    setText(qt(row.title));
    setAccessibleName(qt(row.title));
    setEnabled(row.enabled);
    updateGeometry();
    update();
    if (selectionChanged) {
        // The event's state is a mask of what changed, not the new value: `selected` is set here
        // for a deselected row too. It is sent after `row_` is updated, so that a screen reader
        // asking back gets the new state.
        QAccessible::State changed;
        changed.selected = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
}

QSize SidebarButton::sizeHint() const {
    // The sidebar's width less its 20 px margins on both sides: 218 - 40 = 178.
    return {Sidebar::fixedWidth - 40, fontMetrics().height() + 2 * verticalPadding};
}

void SidebarButton::paintEvent(QPaintEvent*) {
    const auto theme = WynfoldTheme::of(palette());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto foreground = !isEnabled()    ? ControlColors::of(theme).disabledLabel
                            : row_.selected ? theme.text(TextRole::accent)
                                            : theme.secondary;
    // Only the chosen row is filled; the others stand clear on the sidebar, under the pointer
    // too.
    if (row_.selected) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme.selection);
        painter.drawRoundedRect(QRectF(rect()), 9, 9);
    }
    int x = horizontalPadding;
    const int symbolSize = 16;
    // The symbol is centred in an 18 px slot, so it starts at 13 + (18 - 16) / 2 = 14, and the
    // title starts at 13 + 18 + 12 = 43.
    painter.drawPixmap(x + (18 - symbolSize) / 2, (height() - symbolSize) / 2,
                       symbolPixmap(row_.symbol, foreground, symbolSize, devicePixelRatioF()));
    x += 18 + 12;
    painter.setPen(foreground);
    painter.setFont(font());
    painter.drawText(QRect(x, 0, width() - x - horizontalPadding, height()),
                     Qt::AlignVCenter | Qt::AlignLeft, text());
    if (row_.badge) {
        // A step quieter than the title.
        painter.setPen(!isEnabled()    ? foreground
                       : row_.selected ? quieterBadge(theme, foreground)
                                       : theme.tertiary);
        painter.setFont(systemFont(11));
        painter.drawText(QRect(x, 0, width() - x - horizontalPadding, height()),
                         Qt::AlignVCenter | Qt::AlignRight, qt(*row_.badge));
    }
}

Sidebar::Sidebar(std::function<void(AppSection)> choose, std::function<void()> backToGuide,
                 QWidget* parent)
    : QWidget(parent) {
    setFixedWidth(fixedWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20 + 28, 20, 20);
    column->setSpacing(28);

    auto* brand = new QHBoxLayout();
    brand->setSpacing(11);
    brand->addWidget(new WynfoldMark(38, this));
    auto* name = new PlainLabel("Wynfold", this);
    name->setFont(systemFont(25, QFont::DemiBold, -1));
    name->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    brand->addWidget(name);
    brand->addStretch();
    column->addLayout(brand);

    auto* navigation = new QVBoxLayout();
    navigation->setSpacing(7);
    auto* back = new Button(
        "Back to setup guide",
        {.role = Button::Role::plain, .symbol = "arrow.left", .font = calloutFont()}, this);
    back->setMinimumHeight(back->sizeHint().height() + 24);
    connect(back, &QAbstractButton::clicked, this, std::move(backToGuide));
    back_ = back;
    navigation->addWidget(back);
    // These four buttons are all that `present` has for section rows; a plan with more sections
    // needs more of them here.
    for (int index = 0; index < 4; ++index) {
        auto* row = new SidebarButton(this);
        // The section is read from the button at the click, since a later plan may have given the
        // same button another row.
        connect(row, &QAbstractButton::clicked, this,
                [choose, row] { choose(row->row().section); });
        sections_.push_back(row);
        navigation->addWidget(row);
    }
    column->addLayout(navigation);
    column->addStretch();
    // Made after the section rows, so that even Qt's own focus chain reads the sidebar in order.
    settings_ = new SidebarButton(this);
    connect(settings_, &QAbstractButton::clicked, this, [choose] { choose(AppSection::settings); });
    column->addWidget(settings_);
}

void Sidebar::present(const SidebarPlan& plan) {
    back_->setVisible(plan.showsBackToGuide);
    // Buttons past the end of the plan are hidden, not deleted. With two planned sections the
    // first two are filled and the other two disappear, keeping their old rows until they are used
    // again.
    for (std::size_t index = 0; index < sections_.size(); ++index) {
        const bool shown = index < plan.sections.size();
        sections_[index]->setVisible(shown);
        if (shown)
            sections_[index]->present(plan.sections[index]);
    }
    settings_->present(plan.settings);
}

std::vector<SidebarButton*> Sidebar::rows() const {
    // A copy, so that adding the Settings row leaves `sections_` with the section rows alone, as
    // `present` needs.
    auto all = sections_;
    all.push_back(settings_);
    return all;
}

void Sidebar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), WynfoldTheme::of(palette()).sidebar);
}

} // namespace wynfold::ui
