/*
 * Builds the Setups page once and then brings it up to date from the model. Each sync reads a
 * SetupsState, stops if it equals the one last shown, and otherwise turns it into a plan that
 * drives the header, notice, progress block, empty state and cards. The costly window pairing is
 * kept between syncs and read again only after one of its inputs changed or more cards are wanted.
 * Button actions call into the model or open the delete confirmation; they do not redraw the page
 * themselves.
 */
#include "WynfoldUI/Setups/SetupsView.h"

#include "Wynfold/Model/WynfoldModel.h"
#include "Wynfold/Runtime/ReadingScope.h"
#include "WynfoldUI/Binding/FollowedObjects.h"
#include "WynfoldUI/Binding/ModelSync.h"
#include "WynfoldUI/Kit/AlertDialog.h"
#include "WynfoldUI/Kit/BareRow.h"
#include "WynfoldUI/Kit/Button.h"
#include "WynfoldUI/Kit/Card.h"
#include "WynfoldUI/Kit/EmptyContentView.h"
#include "WynfoldUI/Kit/KeptWidgets.h"
#include "WynfoldUI/Kit/QtText.h"
#include "WynfoldUI/Kit/ScrollContent.h"
#include "WynfoldUI/Kit/StyledLabel.h"
#include "WynfoldUI/Kit/TextStyles.h"
#include "WynfoldUI/Kit/WynfoldMark.h"
#include "WynfoldUI/Parts/RestoreProgressBlock.h"
#include "WynfoldUI/Parts/RestoreResultBanner.h"
#include "WynfoldUI/Parts/SymbolView.h"
#include "WynfoldUI/Setups/SetupCard.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace wynfold::ui {
namespace {

// Each request carries its own random id, so two requests to create a setup can be told apart
// although the rest of them is equal.
SetupEditorRequest createRequest() {
    return SetupEditorRequest{.id = UUID::random(), .mode = SetupEditorRequest::Mode::create};
}

} // namespace

SetupsView::SetupsView(WynfoldModel& model, SavedDateFormat dates, QWidget* parent)
    : QWidget(parent)
    , model_(model)
    , dates_(std::move(dates)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(18);
    column->addWidget(buildHeader());
    column->addWidget(buildNotice());
    progress_ = new RestoreProgressBlock(
        RestoreProgressBlock::Placement::ownPanel, [this] { model_.restorer().stopRestore(); },
        this);
    column->addWidget(progress_);
    // The banner is handed the model itself and sync does not touch it, unlike the progress block
    // above, which sync shows and fills from the plan.
    banner_ =
        new RestoreResultBanner(model_, RestoreResultBanner::HiddenWhile::restoreProgress, this);
    banner_->setObjectName(QStringLiteral("resultBanner"));
    column->addWidget(banner_);
    // The empty state and the card list both have stretch 1. sync shows exactly one of them, so
    // the visible one takes the height the other rows leave.
    column->addWidget(buildEmptyState(), 1);

    QWidget* list = new ScrollContent();
    list_ = new QVBoxLayout(list);
    list_->setContentsMargins(0, 0, 0, 4);
    list_->setSpacing(14);
    // The free space stays below the cards: a card whose layout holds stretches would take a
    // share of it otherwise.
    list_->addStretch(1);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("cardList"));
    scroll_->setWidget(list);
    // Makes the list follow the width of the viewport. With the horizontal bar switched off, a
    // list wider than the viewport would be cut with no bar to reach the rest.
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // No style sheet: the list keeps following the palette when the appearance turns.
    for (QWidget* clear : {static_cast<QWidget*>(scroll_), scroll_->viewport(), list})
        clear->setAutoFillBackground(false);
    scroll_->setMinimumHeight(0);
    column->addWidget(scroll_, 1);
    // Cards are made as the list is scrolled to its end, a batch at a time: a list of
    // thousands of setups opens as fast as one of a few.
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        const auto* bar = scroll_->verticalScrollBar();
        // Nothing happens until the view is within one page of the end: with a maximum of 2000 and
        // a page step of 600, values below 1400 return here. The second test ends the growth once
        // the shown count covers all stored setups.
        if (value < bar->maximum() - bar->pageStep() ||
            shownCards_ >= model_.library().setups().size())
            return;
        // The count goes from 50 to 100, then 150, and may pass the number of setups, since
        // readSetupFacts stops at the end of the list. The kept facts cover only the old count, so
        // they must be cleared before the sync; otherwise it would reuse them and add no cards.
        shownCards_ += cardBatch;
        setupFacts_.reset();
        sync(model_);
    });

    // Made before the binding, because sync uses factsInputs_ and the widgets built above; all of
    // them have to exist by the time the binding can call it.
    factsInputs_ = new FollowedObjects([this] { setupFacts_.reset(); }, this);
    binding_ = new ModelSync(
        model_, this, [this](const WynfoldModel& model) { sync(model); },
        ModelSync::Pace::whileShown);
}

// The screens label starts empty. sync writes its text and decides whether the button is enabled,
// so this method needs no model state.
QWidget* SetupsView::buildHeader() {
    auto* header = new QWidget(this);
    auto* layout = bareRow(header, 8);
    layout->addWidget(new SymbolView("display.2", 15, &WynfoldTheme::secondary, header), 0,
                      Qt::AlignVCenter);
    screens_ = styledLabel("", calloutFont(), TextRole::secondary, header);
    layout->addWidget(screens_, 0, Qt::AlignVCenter);
    layout->addStretch();
    newSetup_ =
        new Button("New setup", {.role = Button::Role::prominent, .symbol = "plus"}, header);
    newSetup_->setObjectName(QStringLiteral("newSetupButton"));
    connect(newSetup_, &QAbstractButton::clicked, this, [this] { newSetup(); });
    layout->addWidget(newSetup_, 0, Qt::AlignVCenter);
    return header;
}

// Creates the card with empty texts and a first symbol. sync hides the whole card when the plan
// has no notice; otherwise it replaces the symbol and both texts, and shows the access button only
// if that notice asks for it.
QWidget* SetupsView::buildNotice() {
    notice_ = new Card({.fill = &WynfoldTheme::accentWash, .radius = 12}, {.padding = 16}, this);
    auto* body = new QWidget(notice_);
    auto* layout = bareRow(body, 12);
    noticeSymbol_ = new SymbolView("hand.raised", 20, &WynfoldTheme::accent, body);
    layout->addWidget(noticeSymbol_, 0, Qt::AlignTop);
    auto* text = new QVBoxLayout();
    text->setSpacing(5);
    noticeTitle_ = styledLabel("", calloutFont(QFont::DemiBold), TextRole::primary, body);
    noticeTitle_->setObjectName(QStringLiteral("noticeTitle"));
    text->addWidget(noticeTitle_);
    noticeDetail_ = wrappingStyledLabel("", captionFont(), TextRole::secondary, body);
    text->addWidget(noticeDetail_);
    layout->addLayout(text, 1);
    layout->addSpacing(6);
    reviewAccess_ = new Button("Review access", {.size = Button::Size::small}, body);
    connect(reviewAccess_, &QAbstractButton::clicked, this,
            [this] { model_.guide().openWindowAccessHelp(); });
    layout->addWidget(reviewAccess_, 0, Qt::AlignTop);
    notice_->content()->addWidget(body);
    return notice_;
}

Button& SetupsView::stopButton() const {
    return progress_->stopButton();
}

const QProgressBar& SetupsView::progressBar() const {
    return progress_->progressBar();
}

// The texts here are fixed. Later syncs only show or hide the view as a whole and enable the save
// button, by the same plan flag that governs "New setup" in the header.
QWidget* SetupsView::buildEmptyState() {
    empty_ = new EmptyContentView(this);
    empty_->setSpacing(18);
    empty_->setHeader(new WynfoldMark(72, empty_));
    empty_->setTitleFont(systemFont(25, QFont::DemiBold));
    empty_->present({.title = "No saved setups",
                     .description = "Save the current window layout across screens\nand "
                                    "Desktops as a setup."});
    empty_->setContentsMargins(32, 32, 32, 32);
    saveFirst_ = new Button("Save your first setup", {.role = Button::Role::prominent}, empty_);
    saveFirst_->setObjectName(QStringLiteral("saveFirstButton"));
    // Unlike "New setup", straight to the editor: nothing was saved yet to compare with.
    connect(saveFirst_, &QAbstractButton::clicked, this,
            [this] { model_.library().openSetupEditor(createRequest()); });
    empty_->addAction(saveFirst_);
    guide_ = new Button(
        "Open setup guide",
        {.role = Button::Role::plain, .tint = TextRole::accent, .font = calloutFont()}, empty_);
    connect(guide_, &QAbstractButton::clicked, this, [this] { model_.guide().showSetupGuide(); });
    empty_->addAction(guide_);
    return empty_;
}

void SetupsView::newSetup() {
    // The refresh is asked for before the editor opens, so the order of these two calls matters.
    model_.refresh(OnboardingPreview::renew);
    model_.library().openSetupEditor(createRequest());
}

// Runs in a fixed order: facts, state, comparison, plan, widgets. Everything after the comparison
// is skipped when nothing visible changed, so a model change that leaves the state equal costs no
// widget work.
void SetupsView::sync(const WynfoldModel& model) {
    if (setupFacts_) {
        factsInputs_->readAgain();
    } else {
        // The scope has to be open before the facts are read, as it notes the objects that reading
        // touches. Those become the only ones followed; when one changes, the callback set in the
        // constructor clears setupFacts_ and the next sync comes through this branch again.
        const ReadingScope reading({}, ReadingScope::Reach::alsoOuter);
        setupFacts_ = readSetupFacts(model, shownCards_);
        factsInputs_->followOnly(reading.reads());
    }
    // The facts are passed by value, so the state gets a copy and the kept ones stay in place for
    // the next sync.
    auto state = readSetupsState(model, *setupFacts_);
    // shown_ is empty before the first sync, and a state never equals an empty optional, so the
    // first sync always fills the widgets.
    if (state == shown_)
        return;
    plan_ = setupsPagePlan(state);

    screens_->setText(plan_.screens);
    newSetup_->setEnabled(plan_.newSetupEnabled);

    notice_->setVisible(plan_.notice.has_value());
    if (plan_.notice) {
        noticeSymbol_->setSymbol(plan_.notice->symbol, &WynfoldTheme::accent);
        noticeTitle_->setText(plan_.notice->title);
        noticeDetail_->setText(plan_.notice->detail);
        reviewAccess_->setVisible(plan_.notice->reviewAccess);
    }

    progress_->setVisible(plan_.progress.has_value());
    if (plan_.progress)
        progress_->present(*plan_.progress);

    empty_->setVisible(plan_.showsEmptyState);
    saveFirst_->setEnabled(plan_.newSetupEnabled);
    scroll_->setVisible(!plan_.showsEmptyState);
    showCards(state);
    // Moved only now, because showCards still reads the state.
    shown_ = std::move(state);
}

// Matches the cards to the state: drops those whose setup is no longer listed, makes the missing
// ones, then presents and places every card in setup order. Cards are keyed by setup id, so a
// setup that moves within the list keeps its widget.
void SetupsView::showCards(const SetupsState& state) {
    std::set<UUID> kept;
    for (const auto& facts : state.setups)
        kept.insert(facts.setup.id);
    dropMissing(cards_, kept);

    const auto active = activeSetupID(state);
    int index = 0;
    for (const auto& facts : state.setups) {
        // For a new id the map inserts a null pointer; as this is a reference, the assignment
        // below stores the new card in the map.
        auto& card = cards_[facts.setup.id];
        if (!card) {
            // The actions are given an id instead of capturing the setup. A card outlives many
            // syncs, and a captured copy would grow stale; rename and remove look the setup up
            // again when they are called.
            card = new SetupCard(
                {.restore =
                     [this](const UUID& id, ReviewOptions review) {
                         model_.restorer().restoreStoredSetup(id, review);
                     },
                 .setAppOpeningPolicy =
                     [this](AppOpeningPolicy policy, const UUID& id) {
                         model_.library().setAppOpeningPolicy(policy, id);
                     },
                 .rename =
                     [this](const UUID& id) {
                         if (const auto setup = storedSetup(id))
                             model_.library().openSetupEditor(
                                 SetupEditorRequest{.id = UUID::random(),
                                                    .mode = SetupEditorRequest::Mode::rename,
                                                    .setup = *setup});
                     },
                 .update =
                     [this](const UUID& id) { (void)model_.library().requestSetupUpdate(id); },
                 .remove =
                     [this](const UUID& id) {
                         if (const auto setup = storedSetup(id))
                             confirmDelete(*setup);
                     }},
                list_->parentWidget());
        }
        card->present(setupCardPlan(facts, state, active, dates_), facts.setup,
                      state.connectedScreens);
        // Qt takes a widget out of its old place when it is inserted again, so kept cards are
        // reordered without being remade. Three setups take positions 0, 1 and 2, which pushes the
        // stretch added in the constructor to position 3.
        list_->insertWidget(index++, card);
    }
}

std::optional<SavedSetup> SetupsView::storedSetup(const UUID& id) const {
    // A copy of the setup as stored now, not as the cards last showed it: the list may have
    // changed since, and an operation may replace the list it came from.
    if (const auto* setup = model_.library().setups().find(id))
        return *setup;
    // The setup is gone. Rename and remove then do nothing.
    return std::nullopt;
}

// Read from the layout and not from cards_, because the map is ordered by id while the layout
// holds the order on screen.
std::vector<SetupCard*> SetupsView::cards() const {
    return widgetsIn<SetupCard>(*list_);
}

void SetupsView::confirmDelete(const SavedSetup& setup) {
    // One confirmation at a time: a second request is ignored while a dialog is open, so
    // pendingDelete_ keeps naming the setup that dialog asks about.
    if (confirmation_)
        return;
    pendingDelete_ = setup;
    const auto texts = DeleteConfirmation::of(setup);
    confirmation_ = new AlertDialog(
        window(), {.kind = AlertDialog::Kind::confirmation,
                   .windowTitle = texts.windowTitle,
                   .title = texts.title,
                   .message = texts.message,
                   .actions = {{.title = "Cancel", .cancels = true},
                               {.title = "Delete setup", .role = Button::Role::destructive}}});
    // Copied for the handler below. The dialog is opened without waiting for it, so the caller's
    // setup, which this reference points to, no longer exists when the dialog finishes.
    const auto id = setup.id;
    connect(confirmation_, &QDialog::finished, this, [this, id] {
        // Whichever way the dialog closed, nothing waits for confirmation any more.
        const bool confirmed = confirmation_ && confirmation_->chosen() == "Delete setup";
        // Cleared before the removal, so anything the removal sets off already finds no open
        // confirmation and no pending setup. The choice has to be read first, as it needs the
        // pointer. It is recognised by its title, so that text must stay equal to the title of the
        // delete action above.
        confirmation_ = nullptr;
        pendingDelete_.reset();
        if (confirmed)
            model_.library().removeSetup(id);
    });
    confirmation_->open();
}

} // namespace wynfold::ui
