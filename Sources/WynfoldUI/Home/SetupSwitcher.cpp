/*
 * Lays out a heading, a grid of setup tiles and an invitation card, and passes clicks on to the
 * callbacks it was given. present() takes a whole plan: with shortcuts the tiles show, without
 * them the invitation does. Tiles are kept and refilled by position, so a tile may stand for
 * another setup after the next plan. The widget changes no setup itself; a click only reaches the
 * caller, and what is shown changes with the next present().
 */
#include "WynfoldUI/Home/SetupSwitcher.h"

#include "WynfoldUI/Home/HomeSetupShortcut.h"
#include "WynfoldUI/Home/HomeStyle.h"
#include "WynfoldUI/Kit/Button.h"
#include "WynfoldUI/Kit/Card.h"
#include "WynfoldUI/Kit/WorkspaceGrid.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace wynfold::ui {
namespace {

// A single tile stays this narrow rather than stretch across the page.
constexpr int singleTileWidth = 360;

} // namespace

SetupSwitcher::SetupSwitcher(Actions actions, QWidget* parent)
    : QWidget(parent)
    , actions_(std::move(actions))
    , tiles_(new QWidget(this))
    // A long name wraps to a second line; its neighbours line up with it.
    , grid_(new WorkspaceGrid(300, 12, WorkspaceGrid::unlimitedColumns, tiles_,
                              WorkspaceGrid::Cells::rowHeight)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    auto* header = new QHBoxLayout();
    header->addWidget(sectionHeading("Switch setup", this));
    header->addStretch();
    auto* viewAll = new Button("View all",
                               {.role = Button::Role::plain,
                                .symbol = "arrow.right",
                                .tint = TextRole::accent,
                                .font = captionFont()},
                               this);
    // The callback is looked up at the click, not copied here. It has to be set, as calling an
    // empty std::function throws; the same holds for the other two actions.
    connect(viewAll, &QAbstractButton::clicked, this, [this] { actions_.viewAll(); });
    header->addWidget(viewAll);
    column->addLayout(header);
    column->addWidget(tiles_);

    auto* invitation = new Card({.fill = &WynfoldTheme::surface}, {.padding = 18}, this);
    // The member is a plain QWidget pointer; the local one keeps the Card type that content()
    // needs below.
    invitation_ = invitation;
    auto* row = new QHBoxLayout();
    auto* text = styledLabel("Save another window layout to switch between setups.", calloutFont(),
                             TextRole::secondary, invitation);
    text->setWordWrap(true);
    row->addWidget(text, 1);
    row->addSpacing(12);
    newSetup_ = new Button("New setup", {.symbol = "plus"}, invitation);
    newSetup_->setObjectName(QStringLiteral("newSetupButton"));
    connect(newSetup_, &QAbstractButton::clicked, this, [this] { actions_.newSetup(); });
    row->addWidget(newSetup_, 0, Qt::AlignVCenter);
    invitation->content()->addLayout(row);
    column->addWidget(invitation_);
    // This has to stay last, because present() uses the invitation and its button, which have no
    // value before the lines above. The default plan has no shortcuts, so the section starts with
    // the invitation and a disabled button.
    present(plan_);
}

void SetupSwitcher::present(const SetupSwitcherPlan& plan) {
    plan_ = plan;
    tiles_->setVisible(!plan.shortcuts.empty());
    invitation_->setVisible(plan.shortcuts.empty());
    newSetup_->setEnabled(plan.newSetupEnabled);
    // The maximum is set on each call, so that the limit for a lone tile is lifted again when a
    // second one joins it.
    tiles_->setMaximumWidth(plan.shortcuts.size() == 1 ? singleTileWidth : QWIDGETSIZE_MAX);

    // Surplus tiles go from the end, whichever setup has left. When A and B become B alone, the
    // second tile is deleted and the first, which showed A, is refilled with B below.
    while (shortcuts_.size() > plan.shortcuts.size()) {
        delete shortcuts_.back();
        shortcuts_.pop_back();
    }
    while (shortcuts_.size() < plan.shortcuts.size()) {
        // The tile hands over the id at the click, so the callback stays right when the tile is
        // later given another setup.
        shortcuts_.push_back(
            new HomeSetupShortcut([this](const UUID& id) { actions_.restore(id); }, tiles_));
        grid_->addWidget(shortcuts_.back());
    }
    for (std::size_t index = 0; index < shortcuts_.size(); ++index)
        shortcuts_[index]->present(plan.shortcuts[index]);
}

} // namespace wynfold::ui
