/*
 * Draws a screen as a panel on a stand and keeps one tile per Desktop. The constructor lays out
 * the panel, neck, gap and foot in one column without spacing; present() then switches between the
 * two stands by visibility and foot width, and grows or shrinks the row of tiles to fit. Tiles are
 * reused by position, so a tile may show a different Desktop after each call.
 */
#include "WynfoldUI/Home/HomeScreenCard.h"

#include "WynfoldUI/Home/HomeDesktopTile.h"
#include "WynfoldUI/Home/ScreenOverviewPlan.h"
#include "WynfoldUI/Kit/Card.h"
#include "WynfoldUI/Kit/WorkspaceGrid.h"
#include "WynfoldUI/Parts/SymbolView.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace wynfold::ui {
namespace {

enum class StandShape { rectangle, capsule };

// A part of the stand: the neck is a rectangle, the foot a capsule.
class StandPiece final : public QWidget {
public:
    StandPiece(StandShape shape, ThemeColor fill, QWidget* parent)
        : QWidget(parent)
        , shape_(shape)
        , fill_(fill) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // The colour is looked up from the palette at each paint, so a repaint after a theme
        // change picks up the new one.
        painter.setBrush(fill_(WynfoldTheme::of(palette())));
        // Half the height rounds the ends fully: the foot, 4 high, gets a radius of 2. A radius of
        // 0 leaves the neck square.
        const double radius = shape_ == StandShape::capsule ? height() / 2.0 : 0;
        painter.drawRoundedRect(QRectF(rect()), radius, radius);
    }

private:
    StandShape shape_;
    ThemeColor fill_;
};

Card::Look panelLook() {
    return {.fill = &WynfoldTheme::surface,
            .edge = Card::Edge{&WynfoldTheme::screenEdge},
            .radius = 16};
}

} // namespace

HomeScreenCard::HomeScreenCard(QWidget* parent)
    : QWidget(parent)
    , neck_(new StandPiece(StandShape::rectangle, &WynfoldTheme::standNeck, this))
    , footGap_(new QWidget(this))
    , foot_(new StandPiece(StandShape::capsule, &WynfoldTheme::screenEdge, this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* panel = new Card(panelLook(), {.padding = 16}, this);
    panel->content()->setSpacing(16);
    auto* header = new QHBoxLayout();
    header->setSpacing(10);
    symbol_ = new SymbolView("display", 22, &WynfoldTheme::mint, panel);
    header->addWidget(symbol_, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(3);
    name_ = styledLabel("", calloutFont(QFont::DemiBold), TextRole::primary, panel);
    counts_ = styledLabel("", captionFont(), TextRole::secondary, panel);
    texts->addWidget(name_);
    texts->addWidget(counts_);
    header->addLayout(texts, 1);
    panel->content()->addLayout(header);
    grid_ = new WorkspaceGrid(165, 10, 3);
    panel->content()->addLayout(grid_);
    column->addWidget(panel);

    neck_->setFixedSize(34, 8);
    column->addWidget(neck_, 0, Qt::AlignHCenter);
    // The gap has no painting of its own; it holds the foot 4 pixels below the panel when there is
    // no neck.
    footGap_->setFixedHeight(4);
    column->addWidget(footGap_);
    foot_->setFixedHeight(4);
    column->addWidget(foot_, 0, Qt::AlignHCenter);
}

void HomeScreenCard::present(const HomeScreen& screen) {
    screen_ = screen;
    symbol_->setSymbol(screen.isBuiltIn ? "laptopcomputer" : "display", &WynfoldTheme::mint);
    name_->setText(screen.name);
    counts_->setText(screenCountsLine(screen));
    // A hidden widget takes no room in the column. An external screen therefore gets the 8-pixel
    // neck directly on an 84-wide foot, and a built-in one the 4-pixel gap above a 150-wide foot.
    neck_->setVisible(!screen.isBuiltIn);
    footGap_->setVisible(screen.isBuiltIn);
    foot_->setFixedWidth(screen.isBuiltIn ? 150 : 84);

    // Going from five Desktops to three deletes the last two tiles; deleting a widget also takes
    // it out of its layout. Pointers obtained earlier through tiles() may dangle after this.
    while (tiles_.size() > screen.desktops.size()) {
        delete tiles_.back();
        tiles_.pop_back();
    }
    while (tiles_.size() < screen.desktops.size()) {
        // The grid is a layout and cannot be a parent itself, so the tile belongs to the widget
        // the grid is laid out in.
        tiles_.push_back(new HomeDesktopTile(grid_->parentWidget()));
        grid_->addWidget(tiles_.back());
    }
    // Both vectors now have the same length, so one index serves both.
    for (std::size_t index = 0; index < tiles_.size(); ++index)
        tiles_[index]->present(screen.desktops[index]);
}

} // namespace wynfold::ui
