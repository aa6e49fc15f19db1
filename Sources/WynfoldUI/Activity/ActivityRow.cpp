#include "WynfoldUI/Activity/ActivityRow.h"

#include "WynfoldUI/Kit/Fonts.h"
#include "WynfoldUI/Kit/PlainLabel.h"
#include "WynfoldUI/Kit/QtText.h"
#include "WynfoldUI/Kit/Symbols.h"
#include "WynfoldUI/Kit/ThemeFollower.h"
#include "WynfoldUI/Results/RestoreResultLinks.h"

#include <QHBoxLayout>
#include <QLabel>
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
    , titleButton_(plainButton(this))
    , time_(new PlainLabel(this))
    , detail_(new PlainLabel(this))
    , links_(new RestoreResultLinks([this](RestoreResultCategory category) { open_(category); },
                                    this)) {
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
    titleButton_->setFont(systemFont(13, QFont::Medium));
    titleButton_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    titleButton_->setIconSize(QSize(11, 11));
    connect(titleButton_, &QToolButton::clicked, this, [this] { open_(std::nullopt); });
    titleLine->addWidget(titleButton_);
    titleLine->addStretch();
    time_->setFont(monospacedFont(10));
    titleLine->addWidget(time_);
    column->addLayout(titleLine);

    detail_->setFont(systemFont(12));
    detail_->setWordWrap(true);
    useSecondaryText(detail_);
    column->addWidget(detail_);
    column->addWidget(links_);
    row->addLayout(column, 1);

    followTheme(this, [this](const WynfoldTheme& theme) {
        setColor(time_, QPalette::WindowText, theme.tertiary);
        // The plain buttons' style sheet keeps the palette they started with: set it anew.
        setColor(titleButton_, QPalette::ButtonText, theme.primary);
        titleButton_->setIcon(symbolIcon("chevron.right", theme.primary));
        if (presented_)
            drawSymbol();
    });
}

void ActivityRow::present(const ActivityRowPlan& plan) {
    if (presented_ && plan == plan_)
        return;
    plan_ = plan;
    presented_ = true;
    title_->setText(plan.title);
    title_->setVisible(!plan.titleOpensDetails);
    // A button reads "&" as the mark of a shortcut letter; the title is shown as it is.
    titleButton_->setText(qt(plan.title).replace(QLatin1Char('&'), QStringLiteral("&&")));
    titleButton_->setToolTip(QStringLiteral("View restore details"));
    titleButton_->setVisible(plan.titleOpensDetails);
    time_->setText(plan.time);
    detail_->setText(plan.detail.value_or(""));
    detail_->setVisible(plan.detail.has_value());
    links_->setVisible(!plan.links.empty());
    links_->setLinks(plan.links);
    drawSymbol();
}

QToolButton* ActivityRow::titleButton() const {
    return plan_.titleOpensDetails ? titleButton_ : nullptr;
}

std::vector<QAbstractButton*> ActivityRow::links() const {
    std::vector<QAbstractButton*> buttons;
    for (const auto& link : links_->links())
        buttons.push_back(static_cast<QAbstractButton*>(links_->link(link.category)));
    return buttons;
}

void ActivityRow::drawSymbol() {
    const auto theme = WynfoldTheme::of(palette());
    const auto color = plan_.tint == ActivityRowPlan::Tint::mint ? theme.mint : theme.accent;
    symbol_->setPixmap(symbolPixmap(plan_.symbol, color, symbolSize, devicePixelRatioF()));
}

} // namespace wynfold::ui
