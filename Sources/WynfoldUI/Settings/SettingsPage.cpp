/*
 * Builds the section buttons and five content widgets once, then only switches which content is
 * visible. A button click writes the chosen section to the model's navigation; `sync()` reads it
 * back, marks the buttons and shows the matching content. Showing the page creates a
 * `LoginItemSettings` and starts the refresh timer, and a hide that is not spontaneous ends both,
 * so a null `loginItem_` means the page has not been shown since.
 */
#include "WynfoldUI/Settings/SettingsPage.h"

#include "Wynfold/LoginItems/LoginItemSettings.h"
#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldUI/Binding/ModelSync.h"
#include "WynfoldUI/Kit/ChoiceButtonAccessibility.h"
#include "WynfoldUI/Kit/FocusRing.h"
#include "WynfoldUI/Kit/QtText.h"
#include "WynfoldUI/Kit/ScrollContent.h"
#include "WynfoldUI/Kit/Symbols.h"
#include "WynfoldUI/Kit/WynfoldTheme.h"
#include "WynfoldUI/Parts/SettingsParts.h"
#include "WynfoldUI/Settings/FAQView.h"
#include "WynfoldUI/Settings/Feedback/FeedbackView.h"
#include "WynfoldUI/Settings/GeneralSection.h"
#include "WynfoldUI/Settings/HelpSection.h"
#include "WynfoldUI/Settings/PermissionsSection.h"
#include "WynfoldUI/Settings/RestoreSection.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace wynfold::ui {
namespace {

constexpr auto loginRefreshInterval = std::chrono::seconds(2);
constexpr int symbolSize = 14;
// The sections' column keeps to a width that reads well, at the leading edge of a wide page.
constexpr int columnWidth = 680;

} // namespace

SectionButton::SectionButton(SettingsSection section, QWidget* parent)
    : QAbstractButton(parent)
    , section_(section) {
    ChoiceButtonAccessibility<SectionButton>::installFactory();
    setText(qt(rawValue(section)));
    setAccessibleName(text());
    setFont(calloutFont(QFont::Medium));
    setCursor(Qt::PointingHandCursor);
    setFocusRingRadius(*this, 8);
}

// Every sync calls this on each button, so the early return keeps an unchanged selection from
// causing a repaint and an accessibility event.
void SectionButton::setSelected(bool selected) {
    if (selected_ == selected)
        return;
    selected_ = selected;
    update();
    // The event names the state that changed, not its new value. Assistive tools ask the button
    // for that, which is why `selected_` is set beforehand.
    QAccessible::State changed;
    changed.selected = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

// The widths mirror `paintEvent()`: margin, symbol, gap, text, margin. A title 60 pixels wide
// gives 16 + 14 + 6 + 60 + 16 = 112, so change the numbers in both places together.
QSize SectionButton::sizeHint() const {
    return {16 + symbolSize + 6 + fontMetrics().horizontalAdvance(text()) + 16,
            fontMetrics().height() + 20};
}

void SectionButton::paintEvent(QPaintEvent*) {
    const auto theme = WynfoldTheme::of(palette());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto foreground = theme.text(selected_ ? TextRole::accent : TextRole::secondary);
    if (selected_) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme.chosenSection);
        painter.drawRoundedRect(QRectF(rect()), 8, 8);
    }
    // Centres the symbol vertically: a height of 36 puts it at y = (36 - 14) / 2 = 11.
    painter.drawPixmap(16, (height() - symbolSize) / 2,
                       symbolPixmap(symbol(section_), foreground, symbolSize, devicePixelRatioF()));
    painter.setPen(foreground);
    painter.setFont(font());
    // The text starts at x = 36, just past the symbol and its gap.
    painter.drawText(QRect(16 + symbolSize + 6, 0, width(), height()),
                     Qt::AlignVCenter | Qt::AlignLeft, text());
}

SettingsPage::SettingsPage(WynfoldModel& model, AppearanceController& appearance, QWidget* parent)
    : QWidget(parent)
    , model_(model) {
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(22);

    auto* row = new QHBoxLayout();
    row->setSpacing(8);
    for (const auto section : allSettingsSections) {
        auto* button = new SectionButton(section, this);
        // The click does not mark the button itself; the highlight follows once `sync()` reads the
        // new section from the model.
        connect(button, &QAbstractButton::clicked, this,
                [this, section] { model_.navigation().setSettingsSection(section); });
        buttons_[section] = button;
        row->addWidget(button);
    }
    row->addStretch();
    page->addLayout(row);

    auto* scroll = scroll_ = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto* holder = new ScrollContent(scroll);
    holder->setAutoFillBackground(false);
    auto* holderRow = new QHBoxLayout(holder);
    holderRow->setContentsMargins(0, 0, 0, 8);
    auto* content = new QWidget(holder);
    content->setMaximumWidth(columnWidth);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);
    general_ = new GeneralSection(model, appearance, content);
    restore_ = new RestoreSection(model, content);
    permissions_ = permissionsSection(model, content);
    help_ = new HelpSection(model, content);
    feedback_ = new FeedbackView(model, content);
    for (auto* section :
         std::initializer_list<QWidget*>{general_, restore_, permissions_, help_, feedback_})
        column->addWidget(section);
    column->addStretch();
    // The content takes the stretch and grows with the page up to `columnWidth`; the spacer after
    // it takes what is left on a wider page.
    holderRow->addWidget(content, 1);
    holderRow->addStretch(0);
    scroll->setWidget(holder);
    page->addWidget(scroll, 1);

    // Only the interval is set here. The timer starts in `showEvent()`, so a page that was never
    // shown does not poll.
    loginRefresh_.setInterval(loginRefreshInterval);
    connect(&loginRefresh_, &QTimer::timeout, this, &SettingsPage::refreshLoginItem);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive)
                    appBecameActive();
            });
    // Comes last because `sync()` uses the buttons, sections and scroll area created above.
    new ModelSync(model_, this, [this](const WynfoldModel& model) { sync(model); });
}

SettingsPage::~SettingsPage() = default;

void SettingsPage::sync(const WynfoldModel& model) {
    const auto selected = model.navigation().settingsSection();
    for (const auto& [section, button] : buttons_)
        button->setSelected(section == selected);
    general_->setVisible(selected == SettingsSection::general);
    restore_->setVisible(selected == SettingsSection::restore);
    permissions_->setVisible(selected == SettingsSection::permissions);
    const bool helpShown = selected == SettingsSection::help;
    // Help and the feedback form share one section, and the two opposite conditions keep them from
    // showing together.
    help_->setVisible(helpShown && !model.feedback().showsFeedback());
    feedback_->setVisible(helpShown && model.feedback().showsFeedback());
    // Left alone, the column would keep its scroll position from one section to the next: a
    // long one scrolled down would open the next part way down, or clipped by a pixel.
    if (auto* shown = shownContent(); shown != lastShown_) {
        lastShown_ = shown;
        scroll_->verticalScrollBar()->setValue(0);
    }
    restore_->sync(model);
    help_->sync(model);
    feedback_->sync(model);
}

// Tests `isHidden()` rather than `isVisible()`, because a child of a hidden page is not visible
// even when it is the chosen section. This way the answer also holds while the page is off screen.
// Null means that all five are hidden.
QWidget* SettingsPage::shownContent() const {
    for (auto* section :
         std::initializer_list<QWidget*>{general_, restore_, permissions_, help_, feedback_})
        if (!section->isHidden())
            return section;
    return nullptr;
}

void SettingsPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A new state each time the page appears, read from the service at once.
    if (!loginItem_) {
        loginItem_ = new LoginItemSettings(model_.loginItems(), this);
        general_->setLoginItem(loginItem_);
        restore_->collapse();
        help_->faq().collapseAll();
        loginRefresh_.start();
    }
}

void SettingsPage::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A spontaneous hide comes from the window system, for example on minimising. The login item
    // is then kept, and the guard in `showEvent()` leaves the folded and unfolded texts as they
    // were when the window returns.
    if (event->spontaneous())
        return;
    loginRefresh_.stop();
    // The section lets go of the object before it is deleted, so it is not left with a dangling
    // pointer.
    general_->setLoginItem(nullptr);
    // A change under way runs to its end without it.
    delete loginItem_;
    loginItem_ = nullptr;
}

void SettingsPage::refreshLoginItem() {
    if (loginItem_)
        loginItem_->refresh();
}

// The signal concerns the whole application, so it also arrives while another page is on show.
void SettingsPage::appBecameActive() {
    if (!isVisible())
        return;
    refreshLoginItem();
    model_.windowAccess().check();
}

} // namespace wynfold::ui
