/*
 * Shows a running restore in one of two layouts, as a compact row inside a card or as a panel of
 * its own. The constructor runs one builder, and both builders fill the same set of member
 * pointers, so present() and the stop connection need not know the layout. present() then switches
 * between two states: a spinner with a preparation text, or a progress bar. The labels are empty
 * until its first call.
 */
#include "WynfoldUI/Parts/RestoreProgressBlock.h"

#include "WynfoldUI/Kit/BareRow.h"
#include "WynfoldUI/Kit/Button.h"
#include "WynfoldUI/Kit/Card.h"
#include "WynfoldUI/Kit/ElidedLabel.h"
#include "WynfoldUI/Kit/Spinner.h"
#include "WynfoldUI/Kit/StyledLabel.h"
#include "WynfoldUI/Kit/TextStyles.h"
#include "WynfoldUI/Kit/ThemeFollower.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdint>
#include <utility>

namespace wynfold::ui {
namespace {

// Used by both layouts, so their titles differ only in the font.
ElidedLabel* titleLabel(const QFont& font, QWidget* parent) {
    auto* title = new ElidedLabel(1, parent);
    title->setFont(font);
    useTextRole(title, TextRole::primary);
    return title;
}

} // namespace

// The function given as stop is called without a check and must not be empty. It runs on every
// click; the block does not disable its button afterwards.
RestoreProgressBlock::RestoreProgressBlock(Placement placement, std::function<void()> stop,
                                           QWidget* parent)
    : QWidget(parent)
    , placement_(placement) {
    if (placement == Placement::inCard)
        buildInCard();
    else
        buildOwnPanel();
    // Comes after the builders, since stop_ has no value before one of them has run.
    connect(stop_, &QAbstractButton::clicked, this, [stop = std::move(stop)] { stop(); });
}

// Besides returning the row, this sets preparationRow_ and preparation_, which present() needs.
// The caller still has to add the row to a layout, so each builder calls it once.
QWidget* RestoreProgressBlock::preparationRow(QWidget* parent, int gap, const QFont& font,
                                              TextRole role) {
    preparationRow_ = new QWidget(parent);
    auto* layout = bareRow(preparationRow_, gap);
    layout->addWidget(new Spinner(14, preparationRow_));
    preparation_ = wrappingStyledLabel("", font, role, preparationRow_);
    layout->addWidget(preparation_, 1);
    return preparationRow_;
}

QProgressBar* RestoreProgressBlock::bar(QWidget* parent) {
    bar_ = new QProgressBar(parent);
    bar_->setTextVisible(false);
    bar_->setFixedHeight(6);
    // The bar shows no text of its own, so the name tells a screen reader what it measures.
    bar_->setAccessibleName(QStringLiteral("Restore progress"));
    return bar_;
}

void RestoreProgressBlock::buildInCard() {
    auto* layout = bareRow(this, 16);
    auto* column = new QWidget(this);
    auto* stack = new QVBoxLayout(column);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(7);
    title_ = titleLabel(calloutFont(QFont::Medium), column);
    stack->addWidget(title_);
    stack->addWidget(preparationRow(column, 8, captionFont(), TextRole::secondary));
    stack->addWidget(bar(column));
    caption_ = wrappingStyledLabel("", captionFont(), TextRole::secondary, column);
    stack->addWidget(caption_);

    stop_ = new Button("Stop restore", {.size = Button::Size::small}, this);
    // The text column takes all the spare width, and the button keeps its size at the right,
    // centred on the column's height.
    layout->addWidget(column, 1);
    layout->addWidget(stop_, 0, Qt::AlignVCenter);
}

void RestoreProgressBlock::buildOwnPanel() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* panel = new Card({.fill = &WynfoldTheme::surface, .radius = 12}, {.padding = 18}, this);
    outer->addWidget(panel);
    // The panel's column holds the title row, the preparation row, the bar and the caption; hidden
    // ones take no space, so the preparation row and the bar can swap places.
    panel->content()->setSpacing(10);
    auto* titleRow = new QWidget(panel);
    auto* titleLayout = bareRow(titleRow, 8);
    title_ = titleLabel(headlineFont(), titleRow);
    titleLayout->addWidget(title_, 1);
    stop_ = new Button("Stop restore", {}, titleRow);
    titleLayout->addWidget(stop_, 0, Qt::AlignVCenter);
    panel->content()->addWidget(titleRow);

    panel->content()->addWidget(preparationRow(panel, 10, calloutFont(), TextRole::primary));
    panel->content()->addWidget(bar(panel));
    caption_ = wrappingStyledLabel("", captionFont(), TextRole::secondary, panel);
    panel->content()->addWidget(caption_);
}

// Expects a complete plan each time and keeps nothing from the one before, so a block can go from
// preparation to progress and back.
void RestoreProgressBlock::present(const RestoreProgressPlan& plan) {
    title_->setText(plan.title);
    preparationRow_->setVisible(plan.preparation.has_value());
    preparation_->setText(plan.preparation.value_or(""));
    // Exactly one of the bar and the preparation row is meant to show, both being decided by the
    // same optional text.
    bar_->setVisible(!plan.preparation);
    // In a card the preparation step says all there is; a panel explains it underneath.
    if (placement_ == Placement::inCard)
        caption_->setVisible(!plan.preparation);
    // QProgressBar counts in int, so a larger total is capped. The range is set before the value,
    // because a value outside the current range is ignored.
    bar_->setRange(0, static_cast<int>(std::min<std::int64_t>(plan.barTotal, INT32_MAX)));
    // A count beyond the total is held at the total: 7 of 5 shows a full bar.
    bar_->setValue(static_cast<int>(std::min(plan.completed, plan.barTotal)));
    caption_->setText(plan.caption);
}

} // namespace wynfold::ui
