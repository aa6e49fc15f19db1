/*
 * Builds the page's widgets once and then keeps them in step with the model. Data flows one way:
 * sync() reads the model into a state, derives the list's and the panel's plans from it and
 * presents them. User actions go the other way, through the callbacks given to the list and the
 * panel, which change the model and leave the widgets alone. What an action did appears with a
 * later sync.
 */
#include "WynfoldUI/Windows/WindowsPage.h"

#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldUI/Binding/ModelSync.h"
#include "WynfoldUI/Kit/Fonts.h"
#include "WynfoldUI/Kit/PlainLabel.h"
#include "WynfoldUI/Kit/SectionLabel.h"
#include "WynfoldUI/Kit/ThemeFollower.h"
#include "WynfoldUI/Windows/DisplayCard.h"
#include "WynfoldUI/Windows/MovePanel.h"
#include "WynfoldUI/Windows/WindowList.h"
#include "WynfoldUI/Windows/WindowsPageState.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

namespace wynfold::ui {
namespace {

constexpr int panelWidth = 280;
constexpr int workAreaMinimumHeight = 290;

} // namespace

// The callbacks hold this page and the model by reference, so the model has to outlive the page.
// The list and the panel get the page as their parent.
WindowsPage::WindowsPage(WynfoldModel& model, QWidget* parent)
    : QWidget(parent)
    , model_(model)
    , screensLine_(new PlainLabel(this))
    , cardsRow_(new QHBoxLayout())
    , list_(new WindowList(
          {.search = [this](std::string text) { model_.navigation().setSearch(std::move(text)); },
           .choose = [this](std::uint32_t id) { choose(id); }},
          this))
    , panel_(new MovePanel(
          {.chooseDestination =
               [this](std::optional<std::uint64_t> id) { model_.moveTest().setDestinationID(id); },
           .move = [this] { model_.moveTest().moveSelected(); },
           .reviewWindowAccess = [this] { model_.guide().openWindowAccessHelp(); },
           // The same as the window's "Cancel move": the move stops and rolls itself back.
           .cancel = [this] { model_.restorer().stopRestore(); }},
          this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);

    auto* screens = new QHBoxLayout();
    screens->addWidget(new SectionLabel("SCREENS", this));
    screens->addStretch();
    screensLine_->setFont(systemFont(11));
    useSecondaryText(screensLine_);
    screens->addWidget(screensLine_);
    column->addLayout(screens);

    cardsRow_->setSpacing(12);
    // The row of cards was made without a parent; adding it here gives it to the column. It stays
    // empty until presentCards() runs.
    column->addLayout(cardsRow_);

    auto* work = new QHBoxLayout();
    work->setSpacing(18);
    work->addWidget(list_, 1);
    // The panel keeps its own height at the top; it scrolls only when the page is too low.
    auto* side = new QScrollArea(this);
    auto* sideContent = new QWidget(side);
    auto* sideColumn = new QVBoxLayout(sideContent);
    sideColumn->setContentsMargins(0, 0, 0, 0);
    sideColumn->addWidget(panel_);
    // Takes the spare height below the panel, which would otherwise be stretched to fill the area.
    sideColumn->addStretch();
    sideContent->setAutoFillBackground(false);
    side->setWidget(sideContent);
    // Lets the content follow the viewport's width, so the panel fits the fixed column without
    // scrolling sideways.
    side->setWidgetResizable(true);
    side->setFrameShape(QFrame::NoFrame);
    side->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    side->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    side->viewport()->setAutoFillBackground(false);
    side->setFixedWidth(panelWidth);
    work->addWidget(side);
    // A layout has no minimum height of its own, so a plain widget carries it for the list and the
    // panel together.
    auto* workArea = new QWidget(this);
    workArea->setLayout(work);
    work->setContentsMargins(0, 0, 0, 0);
    workArea->setMinimumHeight(workAreaMinimumHeight);
    // The stretch gives this area the page's spare height; the screens and their cards keep to
    // their own.
    column->addWidget(workArea, 1);

    // Comes last because sync() writes to the label, the cards' row, the list and the panel, which
    // all have to be in place before its first run.
    new ModelSync(
        model_, this, [this](const WynfoldModel& model) { sync(model); },
        ModelSync::Pace::whileShown);
}

void WindowsPage::sync(const WynfoldModel& model) {
    // Read once for both plans, so the list and the panel agree on the chosen window and on
    // whether the model is busy.
    const auto state = readWindowsPageState(model);
    const auto list = windowListPlan(state);
    screensLine_->setText(list.screensLine);
    presentCards(list.cards);
    list_->present(list, state.search);
    panel_->present(movePanelPlan(state));
}

// Cards are reused by position, not by screen id: going from three screens to two deletes the last
// card and presents the others anew.
void WindowsPage::presentCards(const std::vector<DisplayCardPlan>& cards) {
    while (cards_.size() > cards.size()) {
        // Deleting a widget also takes it out of its layout. The pointer leaves the vector next,
        // so cards() holds no deleted card once this returns.
        delete cards_.back();
        cards_.pop_back();
    }
    while (cards_.size() < cards.size()) {
        cards_.push_back(new DisplayCard(this));
        cardsRow_->addWidget(cards_.back());
    }
    for (std::size_t index = 0; index < cards.size(); ++index)
        cards_[index]->present(cards[index]);
}

void WindowsPage::choose(std::uint32_t windowID) {
    // Asked of the model again, as a row's enabled state dates from the last sync and a move may
    // have begun since.
    if (model_.status().isBusy())
        return;
    const auto& windows = model_.picture().windows();
    // The list passes just an id, so the window is looked up in the current picture. One that has
    // gone since the last sync is not found, and the choice stays as it was.
    const auto found = std::ranges::find(windows, windowID, &AppWindow::id);
    if (found != windows.end())
        model_.moveTest().select(*found, model_.picture().displays());
}

} // namespace wynfold::ui
