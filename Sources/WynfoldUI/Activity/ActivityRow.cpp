/*
 * Builds the row's widgets once and refills them whenever present() is given a different plan. The
 * constructor lays out symbol, text column and chevron button from left to right; present() stores
 * the plan, sets texts and visibility from it and redraws the symbol. The chevron, the result
 * links and a click on the row itself all end in open_: a link passes its category, the other two
 * pass none, which stands for every window. A theme change recolours time and symbol from the
 * stored plan.
 */
#include "WynfoldUI/Activity/ActivityRow.h"

#include "WynfoldUI/Kit/Button.h"
#include "WynfoldUI/Kit/Fonts.h"
#include "WynfoldUI/Kit/PlainLabel.h"
#include "WynfoldUI/Kit/QtText.h"
#include "WynfoldUI/Kit/Symbols.h"
#include "WynfoldUI/Kit/ThemeFollower.h"
#include "WynfoldUI/Results/RestoreResultLinks.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace wynfold::ui {
namespace {

constexpr int symbolSize = 15;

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
    time_->setFont(monospacedFont(10));
    titleLine->addWidget(time_, 0, Qt::AlignTop);
    column->addLayout(titleLine);

    detail_->setFont(systemFont(12));
    detail_->setWordWrap(true);
    useSecondaryText(detail_);
    column->addWidget(detail_);
    column->addWidget(links_);
    row->addLayout(column, 1);

    // A row that opens more ends in a chevron at its far edge, centred on the row, as a
    // navigating row does on the desktop. Every row keeps the chevron's room, so that titles and
    // times line up down the list whether a row opens more or not.
    titleButton_->setAccessibleName(QStringLiteral("View restore details"));
    titleButton_->setToolTip(QStringLiteral("View restore details"));
    auto keepRoom = titleButton_->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    titleButton_->setSizePolicy(keepRoom);
    connect(titleButton_, &QAbstractButton::clicked, this, [this] { open_(std::nullopt); });
    row->addWidget(titleButton_, 0, Qt::AlignVCenter);

    // A theme can arrive before the first present(), while plan_ is still empty. Then only the
    // time takes its colour, and present() draws the symbol later.
    followTheme(this, [this](const WynfoldTheme& theme) {
        setColor(time_, QPalette::WindowText, theme.tertiary);
        if (presented_)
            drawSymbol();
    });
}

void ActivityRow::present(const ActivityRowPlan& plan) {
    // presented_ is needed beside the comparison: a first plan equal to the default plan_ would
    // otherwise be skipped and its symbol not drawn.
    if (presented_ && plan == plan_)
        return;
    plan_ = plan;
    presented_ = true;
    title_->setText(plan.title);
    titleButton_->setVisible(plan.titleOpensDetails);
    setCursor(plan.titleOpensDetails ? Qt::PointingHandCursor : Qt::ArrowCursor);
    time_->setText(plan.time);
    // An absent detail empties the label as well as hiding it, so that a reused row keeps no words
    // of its previous entry.
    detail_->setText(plan.detail.value_or(""));
    detail_->setVisible(plan.detail.has_value());
    links_->setVisible(!plan.links.empty());
    links_->setLinks(plan.links);
    drawSymbol();
}

// Answers from the plan and not from the widget's visibility, so it holds while the row is not on
// screen. Before the first present() the default plan makes it null.
Button* ActivityRow::titleButton() const {
    return plan_.titleOpensDetails ? titleButton_ : nullptr;
}

std::vector<QAbstractButton*> ActivityRow::links() const {
    std::vector<QAbstractButton*> buttons;
    for (const auto& link : links_->links())
        buttons.push_back(static_cast<QAbstractButton*>(links_->link(link.category)));
    return buttons;
}

// Acts on release and tests the position, so a press dragged off the row opens nothing.
void ActivityRow::mouseReleaseEvent(QMouseEvent* event) {
    // The whole row of a restore opens its details, as its chevron does.
    if (plan_.titleOpensDetails && event->button() == Qt::LeftButton &&
        rect().contains(event->position().toPoint()))
        open_(std::nullopt);
    QWidget::mouseReleaseEvent(event);
}

// The pixmap is fixed in colour and resolution once made, so this runs again for a new plan and
// for a new theme.
void ActivityRow::drawSymbol() {
    const auto theme = WynfoldTheme::of(palette());
    const auto color = plan_.tint == ActivityRowPlan::Tint::mint ? theme.mint : theme.accent;
    symbol_->setPixmap(symbolPixmap(plan_.symbol, color, symbolSize, devicePixelRatioF()));
}

} // namespace wynfold::ui
