#include "WynfoldUI/Activity/ActivityRow.h"

#include "WynfoldUI/Kit/Button.h"
#include "WynfoldUI/Kit/Fonts.h"
#include "WynfoldUI/Kit/KeptWidgets.h"
#include "WynfoldUI/Kit/PlainLabel.h"
#include "WynfoldUI/Kit/QtText.h"
#include "WynfoldUI/Kit/Symbols.h"
#include "WynfoldUI/Kit/ThemeFollower.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace wynfold::ui {
namespace {

constexpr int symbolSize = 15;

QToolButton* plainButton(QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0; }"));
    return button;
}

} // namespace

ActivityRow::ActivityRow(OpenDetails open, QWidget* parent)
    : QWidget(parent)
    , open_(std::move(open))
    , symbol_(new QLabel(this))
    , title_(new PlainLabel(this))
    , titleButton_(new Button(
          "", {.role = Button::Role::plain, .symbol = "chevron.right", .font = systemFont(13)},
          this))
    , time_(new PlainLabel(this))
    , detail_(new PlainLabel(this))
    , links_(new QWidget(this))
    , linksRow_(new QHBoxLayout(links_)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    symbol_->setFixedSize(symbolSize, symbolSize);
    row->addWidget(symbol_, 0, Qt::AlignTop);

    auto* column = new QVBoxLayout();
    column->setSpacing(5);
    auto* titleLine = new QHBoxLayout();
    title_->setFont(systemFont(13, QFont::Medium));
    title_->setWordWrap(true);
    titleLine->addWidget(title_, 1);
    time_->setFont(monospacedFont(10));
    titleLine->addWidget(time_, 0, Qt::AlignTop);
    // A row that opens more ends in a chevron, as a navigating row does on the desktop; the
    // title stays where every other row has it.
    titleButton_->setAccessibleName(QStringLiteral("View restore details"));
    titleButton_->setToolTip(QStringLiteral("View restore details"));
    connect(titleButton_, &QAbstractButton::clicked, this, [this] { open_(std::nullopt); });
    titleLine->addWidget(titleButton_, 0, Qt::AlignTop);
    column->addLayout(titleLine);

    detail_->setFont(systemFont(12));
    detail_->setWordWrap(true);
    useSecondaryText(detail_);
    column->addWidget(detail_);
    linksRow_->setContentsMargins(0, 0, 0, 0);
    linksRow_->setSpacing(12);
    column->addWidget(links_);
    row->addLayout(column, 1);

    followTheme(this, [this](const WynfoldTheme& theme) {
        setColor(time_, QPalette::WindowText, theme.tertiary);
        // The plain buttons' style sheet keeps the palette they started with: set it anew.
        for (auto* link : links())
            setColor(link, QPalette::ButtonText, theme.secondary);
        if (presented_)
            drawSymbol();
    });
}

void ActivityRow::present(const ActivityRowPlan& plan) {
    if (presented_ && plan == plan_)
        return;
    const bool linksChanged = !presented_ || plan.links != plan_.links;
    plan_ = plan;
    presented_ = true;
    title_->setText(plan.title);
    titleButton_->setVisible(plan.titleOpensDetails);
    setCursor(plan.titleOpensDetails ? Qt::PointingHandCursor : Qt::ArrowCursor);
    time_->setText(plan.time);
    detail_->setText(plan.detail.value_or(""));
    detail_->setVisible(plan.detail.has_value());
    links_->setVisible(!plan.links.empty());
    drawSymbol();
    if (!linksChanged)
        return;
    while (auto* item = linksRow_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const auto secondary = WynfoldTheme::of(palette()).secondary;
    for (const auto& link : plan.links) {
        auto* button = plainButton(links_);
        button->setText(qt(link.title));
        button->setToolTip(plainToolTip(link.toolTip));
        auto font = systemFont(10);
        font.setUnderline(true);
        button->setFont(font);
        setColor(button, QPalette::ButtonText, secondary);
        connect(button, &QToolButton::clicked, this,
                [this, category = link.category] { open_(category); });
        linksRow_->addWidget(button);
    }
    linksRow_->addStretch();
}

Button* ActivityRow::titleButton() const {
    return plan_.titleOpensDetails ? titleButton_ : nullptr;
}

std::vector<QToolButton*> ActivityRow::links() const {
    return widgetsIn<QToolButton>(*linksRow_);
}

void ActivityRow::mouseReleaseEvent(QMouseEvent* event) {
    // The whole row of a restore opens its details, as its chevron does.
    if (plan_.titleOpensDetails && event->button() == Qt::LeftButton &&
        rect().contains(event->position().toPoint()))
        open_(std::nullopt);
    QWidget::mouseReleaseEvent(event);
}

void ActivityRow::drawSymbol() {
    const auto theme = WynfoldTheme::of(palette());
    const auto color = plan_.tint == ActivityRowPlan::Tint::mint ? theme.mint : theme.accent;
    symbol_->setPixmap(symbolPixmap(plan_.symbol, color, symbolSize, devicePixelRatioF()));
}

} // namespace wynfold::ui
