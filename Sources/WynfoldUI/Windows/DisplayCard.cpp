/*
 * Builds the card's fixed layout once, then fills it from a plan. present replaces the chips
 * whenever the plan differs from the last one, while the symbol is drawn both there and on a theme
 * change, from the plan kept in the card.
 */
#include "WynfoldUI/Windows/DisplayCard.h"

#include "WynfoldUI/Kit/ElidedLabel.h"
#include "WynfoldUI/Kit/Fonts.h"
#include "WynfoldUI/Kit/PlainLabel.h"
#include "WynfoldUI/Kit/QtText.h"
#include "WynfoldUI/Kit/Symbols.h"
#include "WynfoldUI/Kit/ThemeFollower.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace wynfold::ui {
namespace {

// One Desktop: its index in a small rounded box, tinted mint while the screen shows it.
class DesktopChip final : public QWidget {
public:
    // The chip keeps its own copy of the plan and has no way to change it; a new state means a new
    // chip.
    DesktopChip(const DesktopChipPlan& plan, QWidget* parent)
        : QWidget(parent)
        , plan_(plan) {
        setObjectName(QStringLiteral("chip"));
        setFixedSize(22, 19);
        setFont(monospacedFont(10, QFont::Medium));
        setToolTip(plainToolTip(plan.toolTip));
        setAccessibleName(qt(plan.toolTip));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // The colours are read at each paint, so a repaint after a palette change is enough to
        // update the chip.
        const auto theme = WynfoldTheme::of(palette());
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(plan_.isCurrent ? theme.mintChip : theme.field);
        painter.drawRoundedRect(QRectF(rect()), 4, 4);
        painter.setPen(plan_.isCurrent ? theme.mint : theme.secondary);
        painter.drawText(rect(), Qt::AlignCenter, qt(plan_.index));
    }

private:
    DesktopChipPlan plan_;
};

constexpr int symbolSize = 34;

} // namespace

DisplayCard::DisplayCard(QWidget* parent)
    : Card({.fill = &WynfoldTheme::surface, .radius = 13}, parent)
    , symbol_(new QLabel(this))
    , name_(new ElidedLabel(1, this))
    , chipsRow_(new QHBoxLayout()) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(18, 18, 18, 18);
    row->setSpacing(15);
    symbol_->setFixedSize(symbolSize, symbolSize);
    row->addWidget(symbol_, 0, Qt::AlignVCenter);
    auto* column = new QVBoxLayout();
    column->setSpacing(8);
    name_->setFont(systemFont(13, QFont::DemiBold));
    column->addWidget(name_);
    chipsRow_->setSpacing(5);
    chipsRow_->setContentsMargins(0, 0, 0, 0);
    // The stretch stays the last item of the row. It pushes the chips to the left, and present
    // relies on it being there.
    chipsRow_->addStretch();
    column->addLayout(chipsRow_);
    row->addLayout(column, 1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    followTheme(this, [this](const WynfoldTheme&) { drawSymbol(); });
}

void DisplayCard::present(const DisplayCardPlan& plan) {
    // An unchanged plan keeps the existing chips instead of deleting and remaking them.
    if (plan == plan_)
        return;
    plan_ = plan;
    name_->setText(plan.name);
    setAccessibleName(qt(plan.name));
    // Stops at the trailing stretch: three chips make a count of four, so three passes leave one
    // item. takeAt hands over the layout item, and deleting that does not delete its widget, so
    // both are deleted here.
    while (chipsRow_->count() > 1) {
        auto* item = chipsRow_->takeAt(0);
        delete item->widget();
        delete item;
    }
    // Inserting at the chip's own index keeps the plan's order and leaves the stretch behind the
    // last chip.
    for (std::size_t index = 0; index < plan.chips.size(); ++index)
        chipsRow_->insertWidget(static_cast<int>(index), new DesktopChip(plan.chips[index], this));
    drawSymbol();
}

// Does nothing until a plan with a symbol has been presented, as a theme change can come before
// that.
void DisplayCard::drawSymbol() {
    if (plan_.symbol.empty())
        return;
    symbol_->setPixmap(symbolPixmap(plan_.symbol, WynfoldTheme::of(palette()).mint, symbolSize,
                                    devicePixelRatioF()));
}

} // namespace wynfold::ui
