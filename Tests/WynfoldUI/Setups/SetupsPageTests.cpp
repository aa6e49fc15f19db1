// The Setups page and its editor on the app model over a simulated desktop, offscreen: a setup
// created, renamed, updated through the preview, the update undone and the setup deleted, each
// step in the cards and in setups.json; a save that cannot be written, and a rename whose setup
// is gone, reported inside the sheet; and a card's options and details.
#include "Support/NamedChild.h"
#include "Support/ShellWorld.h"
#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldUI/Binding/ModelSync.h"
#include "WynfoldUI/Home/WynfoldHomeView.h"
#include "WynfoldUI/Kit/Button.h"
#include "WynfoldUI/Kit/ElidedLabel.h"
#include "WynfoldUI/Kit/EmptyContentView.h"
#include "WynfoldUI/Kit/PlainLabel.h"
#include "WynfoldUI/Parts/RestoreProgressBlock.h"
#include "WynfoldUI/Parts/RestoreResultBanner.h"
#include "WynfoldUI/Parts/SetupWorkspaceView.h"
#include "WynfoldUI/Setups/SetupCard.h"
#include "WynfoldUI/Setups/SetupDetailsToggle.h"
#include "WynfoldUI/Setups/SetupEditor.h"
#include "WynfoldUI/Setups/SetupUpdatePreviewView.h"
#include "WynfoldUI/Setups/SetupsView.h"
#include "WynfoldUI/Shell/MainView.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

namespace wynfold::ui {
namespace {

using testing::ModelWorld;
using testing::ShellWorld;

// The data folder cannot be written while this lives. A process that may write anywhere (root,
// as in a container) is stopped by a file-size limit of zero instead, which binds it too.
class UnwritableFolder {
public:
    // Permission bits are tried first, and the size limit is added only if they turn out not to
    // bind this process. Both act outside the object, on the folder and on the whole process, so
    // keep the object's scope down to the one save that has to fail.
    explicit UnwritableFolder(std::filesystem::path folder)
        : folder_(std::move(folder)) {
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_read |
                                                  std::filesystem::perms::owner_exec);
        // A result other than zero means write access is refused, so the permission bits are
        // enough. The early return leaves limited_ false, and the destructor then leaves the
        // process limits and the signal handler alone.
        if (::access(folder_.c_str(), W_OK) != 0)
            return;
        ::getrlimit(RLIMIT_FSIZE, &limit_);
        // Working on a copy keeps the hard limit and saves the old soft limit in limit_. Lowering
        // just the soft limit matters, because a process without privileges may raise that one
        // again up to the hard limit, but could not raise a lowered hard limit.
        rlimit none = limit_;
        none.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &none);
        // Writing past the file-size limit raises SIGXFSZ, whose default action ends the process.
        // With the signal ignored the write fails with an error instead, and that error is what
        // the save under test has to meet.
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        limited_ = true;
    }
    // Undoes what the constructor did, also when a failed ASSERT leaves the scope early. Without
    // it, later tests in the same process could not write files and the folder would stay locked.
    ~UnwritableFolder() {
        if (limited_) {
            ::setrlimit(RLIMIT_FSIZE, &limit_);
            std::signal(SIGXFSZ, previous_);
        }
        // The folder ends with full owner rights, whatever mode it had before. This runs on both
        // paths, since the constructor removes the write bit before it knows whether that is
        // enough.
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_all);
    }
    // A copy would lift the limit and unlock the folder in its own destructor while the first
    // object still stands for an unwritable folder.
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;

private:
    std::filesystem::path folder_;
    rlimit limit_{};
    // Holds a meaningful handler just when limited_ is true; the destructor reads it under the
    // same condition.
    void (*previous_)(int) = SIG_DFL;
    bool limited_ = false;
};

// Each test gets a fresh world. The usual order is to open simulated windows, call start(), show
// the page, act, call update() and then check. The helpers hand out pointers and references into
// that world and own nothing themselves.
struct Setups : ::testing::Test {
    ShellWorld fixture;

    WynfoldModel& model() { return *fixture.model; }

    // The cast is unchecked: it relies on the main view having a SetupsView registered under
    // Page::setups. Registering another type there would make this undefined behaviour instead of
    // a failed check.
    SetupsView& page() {
        return *static_cast<SetupsView*>(fixture.window->mainView().pageWidget(Page::setups));
    }

    // Ends with update(), so a test can read the page straight after this call. Setups saved
    // before it are on their cards by then.
    void showSetups() {
        fixture.window->showWindow(ShellActions::Activation::showOnly);
        model().navigation().setSelectedSection(AppSection::setups);
        update();
    }

    // Brings the page up to the model in three steps: pending work settles, then the window is
    // flushed, then the page's own binding. Tests call it between a change and a check. Leaving it
    // out is how some tests click a card that still shows the old state.
    void update() {
        ShellWorld::settle();
        fixture.window->flush();
        page().binding().flush();
    }

    // Updates first, so a sheet that was requested a moment ago has opened. Null means either that
    // no sheet is open or that the open one is not a SetupEditor, which is why the tests assert
    // the pointer before using it.
    SetupEditor* editor() {
        update();
        return dynamic_cast<SetupEditor*>(fixture.window->openSheet());
    }

    // The count is checked with EXPECT because an ASSERT cannot return from a function with a
    // result. With no card at all, at(0) throws and the test fails there instead of reading past
    // the end of an empty list.
    SetupCard& onlyCard() {
        const auto cards = page().cards();
        EXPECT_EQ(cards.size(), 1u);
        return *cards.at(0);
    }

    Button* newSetupButton() { return testing::namedChild<Button>(page(), "newSetupButton"); }

    static QLineEdit* nameField(const SetupEditor& sheet) {
        return testing::namedChild<QLineEdit>(sheet, "nameField");
    }

    static Button* primaryButton(const SetupEditor& sheet) {
        return testing::namedChild<Button>(sheet, "primaryButton");
    }

    static PlainLabel* errorText(const SetupEditor& sheet) {
        return testing::namedChild<PlainLabel>(sheet, "errorText");
    }

    // Selecting everything first makes the first key replace the old name; otherwise the typed
    // text would be added to it. Real key events are sent so the field reacts as it does to a
    // user's typing.
    static void retype(SetupEditor& sheet, const char* text) {
        auto* field = nameField(sheet);
        field->selectAll();
        QTest::keyClicks(field, text);
    }

    // Chooses the entry of the card's options menu with this object name.
    static void trigger(SetupCard& card, const char* action) {
        testing::namedChild<QAction>(card, action)->trigger();
    }

    // The ASSERT leaves only this helper when no button has that title; the calling test goes on,
    // and its next checks then fail as well.
    static void clickButton(AlertDialog& box, const char* title) {
        auto* button = box.button(title);
        ASSERT_NE(button, nullptr) << title;
        button->click();
    }

    // Searches the application's top-level widgets, so an alert is found whichever part of the app
    // opened it. A dialog that exists but is hidden does not count.
    static bool alertShown() {
        for (auto* widget : QApplication::topLevelWidgets())
            if (qobject_cast<AlertDialog*>(widget) && widget->isVisible())
                return true;
        return false;
    }
};

// One setup is carried through the whole test, so each stage starts from what the previous one
// stored. The Notes window is saved on Desktop 1, moves to 2 with the update, returns to 1 with
// the undo, and the setup is gone at the end.
TEST_F(Setups, ASetupIsCreatedRenamedUpdatedAndDeletedThroughThePage) {
    const auto notes = fixture.open(ModelWorld::editorID, "Notes", 1);
    fixture.open(ModelWorld::terminalID, "Shell", 1);
    fixture.start();
    showSetups();
    EXPECT_TRUE(page().emptyState().isVisible());
    EXPECT_EQ(page().plan().screens, "1 screens · 2 Desktops");

    // Create: the name goes to the model as typed, the model trims it.
    auto* newSetup = newSetupButton();
    QTest::mouseClick(newSetup, Qt::LeftButton);
    auto* sheet = editor();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->request().mode, SetupEditorRequest::Mode::create);
    auto* name = nameField(*sheet);
    auto* save = primaryButton(*sheet);
    // The button follows the name: it is off for the empty field and comes on once the typed text
    // holds more than spaces.
    EXPECT_FALSE(save->isEnabled());
    QTest::keyClicks(name, "  Desk  ");
    EXPECT_TRUE(save->isEnabled());
    // Return in the field saves without the button being clicked. The rename further down clicks
    // the button instead, so both ways are covered.
    QTest::keyClick(name, Qt::Key_Return);
    update();
    ASSERT_EQ(fixture.storedSetups().size(), 1u);
    EXPECT_EQ(fixture.storedSetups()[0].name, "Desk");
    // A save that succeeds clears the editor request in the model. The failing save in a later
    // test checks the opposite, that the sheet stays.
    EXPECT_FALSE(model().library().setupEditor());
    EXPECT_FALSE(page().emptyState().isVisible());
    EXPECT_EQ(onlyCard().plan().name, "Desk");
    EXPECT_EQ(onlyCard().counts().text(), "2 apps · 2 windows · 1 screen");
    auto* badge = testing::namedChild<QWidget>(onlyCard(), "activeBadge");
    EXPECT_TRUE(badge->isVisible());
    EXPECT_EQ(onlyCard().matches().text(), "All windows matched");

    // Rename from the options menu.
    trigger(onlyCard(), "renameAction");
    // The rename opens a sheet of its own, so the sheet, field and button pointers are all fetched
    // again. Those of the create sheet must not be used after it has closed.
    sheet = editor();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->request().mode, SetupEditorRequest::Mode::rename);
    name = nameField(*sheet);
    save = primaryButton(*sheet);
    EXPECT_EQ(name->text(), "Desk");
    retype(*sheet, "Focus");
    QTest::mouseClick(save, Qt::LeftButton);
    update();
    EXPECT_EQ(fixture.storedSetups().at(0).name, "Focus");
    EXPECT_EQ(onlyCard().plan().name, "Focus");

    // A window moves; the update shows what changes before it saves.
    fixture.world.desktop.window(notes)->spaces = {fixture.world.desktopID(0, 2)};
    // The line before changes just the simulated desktop. The model learns of the move through
    // this refresh, and without it the update would find nothing to change.
    model().refresh(OnboardingPreview::keep);
    trigger(onlyCard(), "updateAction");
    sheet = editor();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->request().mode, SetupEditorRequest::Mode::update);
    update(); // the sheet reads the windows once it is on screen
    ASSERT_NE(sheet->preview(), nullptr);
    EXPECT_EQ(sheet->preview()->summary().text(), "1 app will be updated");
    ASSERT_NE(sheet->preview()->findChild<QScrollArea*>("changedApps"), nullptr);
    EXPECT_EQ(sheet->preview()->findChild<QScrollArea*>("changedApps")->height(), 72);
    EXPECT_EQ(sheet->preview()->windowCount().text(),
              "2 windows in the updated setup. You can undo this update.");
    save = primaryButton(*sheet);
    ASSERT_TRUE(save->isEnabled());
    QTest::mouseClick(save, Qt::LeftButton);
    update();
    // Gives the Desktop of the app's first saved window, or 0 when the setup has none. The checks
    // expect 2 and later 1, so an app missing from the file fails them.
    const auto desktopOf = [](const SavedSetup& setup, const std::string& app) {
        for (const auto& saved : setup.assignments)
            if (saved.bundleID == app)
                return saved.desktopIndex;
        return std::int64_t{0};
    };
    EXPECT_EQ(desktopOf(fixture.storedSetups().at(0), ModelWorld::editorID), 2);
    EXPECT_EQ(onlyCard().plan().name, "Focus");

    // The update is undone; the setup is back on Desktop 1, in the file and on the card.
    ASSERT_TRUE(model().library().undoSetupUpdate());
    update();
    EXPECT_EQ(desktopOf(fixture.storedSetups().at(0), ModelWorld::editorID), 1);

    // Delete asks first; Cancel keeps the setup.
    onlyCard().deleteAction().trigger();
    // trigger() returns while the confirmation is still open, so the test can read its texts and
    // click its buttons. A dialog that blocked inside trigger() would hold the test at that line.
    auto* confirmation = page().deleteConfirmation();
    ASSERT_NE(confirmation, nullptr);
    auto* title = testing::namedChild<PlainLabel>(*confirmation, "titleLabel");
    EXPECT_EQ(title->text(), "Delete Focus?");
    EXPECT_EQ(confirmation->windowTitle(), "Delete setup");
    EXPECT_EQ(confirmation->minimumSize(), confirmation->maximumSize()) << "it cannot be stretched";
    EXPECT_EQ(confirmation->button("Delete setup")->style().role, Button::Role::destructive);
    EXPECT_FALSE(confirmation->button("Delete setup")->isDefault()) << "Return never deletes";
    clickButton(*confirmation, "Cancel");
    update();
    EXPECT_FALSE(page().pendingDelete());
    EXPECT_EQ(fixture.storedSetups().size(), 1u);

    onlyCard().deleteAction().trigger();
    // The first confirmation was answered with Cancel, so the pointer is fetched again for this
    // second request instead of reusing the old one.
    confirmation = page().deleteConfirmation();
    ASSERT_NE(confirmation, nullptr);
    clickButton(*confirmation, "Delete setup");
    update();
    EXPECT_TRUE(fixture.storedSetups().empty());
    EXPECT_TRUE(page().cards().empty());
    EXPECT_TRUE(page().emptyState().isVisible());
}

// The rows the sheet shows, top to bottom, each its layout's spacing below the one before.
void expectEvenlySpacedRows(QWidget& sheet) {
    // The check reads the spacing from the sheet's own layout, so that layout has to be a
    // QBoxLayout. A change to another layout type fails here instead of passing without any row
    // being compared.
    auto* column = qobject_cast<QBoxLayout*>(sheet.layout());
    ASSERT_NE(column, nullptr);
    const QWidget* above = nullptr;
    for (int index = 0; index < column->count(); ++index) {
        // Spacers and nested layouts have no widget and are skipped like hidden rows. Because
        // above moves on just for shown rows, a hidden row that still left its spacing behind
        // would show up as a gap that is too large.
        auto* row = column->itemAt(index)->widget();
        if (!row || row->isHidden())
            continue;
        EXPECT_GT(row->height(), 0) << "a row without content takes no space";
        if (above) {
            // QRect::bottom() is top plus height minus one, hence the extra 1. A row at top 0 with
            // height 20 has bottom 19; with a spacing of 8 the next one starts at 28, and 28 - 19
            // - 1 gives 8.
            EXPECT_EQ(row->geometry().top() - above->geometry().bottom() - 1, column->spacing())
                << row->metaObject()->className() << " below " << above->metaObject()->className();
        }
        above = row;
    }
}

// The two modes show different rows: the create sheet has a description and a line on the screens,
// and the rename sheet has neither. Checking both shows that hidden rows leave no gap behind.
TEST_F(Setups, TheEditorSpacesOnlyTheRowsItShows) {
    fixture.open(ModelWorld::editorID, "Notes", 1);
    fixture.start();
    showSetups();
    auto* newSetup = newSetupButton();
    QTest::mouseClick(newSetup, Qt::LeftButton);
    auto* sheet = editor();
    ASSERT_NE(sheet, nullptr);
    expectEvenlySpacedRows(*sheet);
    auto* name = nameField(*sheet);
    QTest::keyClicks(name, "Desk");
    QTest::keyClick(name, Qt::Key_Return);
    update();

    trigger(onlyCard(), "renameAction");
    sheet = editor();
    ASSERT_NE(sheet, nullptr);
    expectEvenlySpacedRows(*sheet);
}

TEST_F(Setups, ALongListMakesItsCardsABatchAtATimeAsItIsScrolledToItsEnd) {
    fixture.start();
    std::vector<SavedSetup> many;
    for (int index = 0; index < 70; ++index)
        many.push_back(SavedSetup::created("Setup " + std::to_string(index), {}, Date{}));
    // The setups are stored through the library in one go, without the editor, and before the page
    // is first shown. The first count therefore comes from the page filling itself, not from cards
    // added one by one.
    ASSERT_TRUE(model().library().persistSetups(std::move(many)));
    showSetups();
    EXPECT_EQ(page().cards().size(), 50u);

    auto& bar = *page().findChild<QScrollArea*>("cardList")->verticalScrollBar();
    // Moving the bar to its maximum stands for scrolling to the end. The first batch holds 50 of
    // the 70 cards, and the remaining 20 follow after the update. The name of the last card
    // confirms that they are appended in stored order.
    bar.setValue(bar.maximum());
    update();
    EXPECT_EQ(page().cards().size(), 70u);
    EXPECT_EQ(page().cards().back()->plan().name, "Setup 69");
}

TEST_F(Setups, ACardAloneKeepsItsOwnHeight) {
    fixture.open(ModelWorld::editorID, "Notes", 1);
    fixture.start();
    showSetups();
    ASSERT_TRUE(model().library().saveSetup("Desk"));
    update();
    auto& card = onlyCard();
    // A card whose text wraps has a height that depends on its width, so heightForWidth at the
    // actual width is asked first. sizeHint serves for a card without that dependence.
    const int natural =
        card.hasHeightForWidth() ? card.heightForWidth(card.width()) : card.sizeHint().height();
    EXPECT_EQ(card.height(), natural) << "the list's free space stays below the card";

    // The badge follows the name on its line.
    const auto* badge = testing::namedChild<QWidget>(card, "activeBadge");
    ASSERT_TRUE(badge->isVisible());
    const auto& name = card.nameLabel();
    // The label may be wider than its text, so the end of the name is worked out as the label's
    // left edge plus the drawn width of the text. Both positions are mapped to the card, because
    // the label and the badge need not share a parent.
    const int nameEnd = name.mapTo(&card, QPoint(0, 0)).x() +
                        QFontMetrics(name.font()).horizontalAdvance(QStringLiteral("Desk"));
    EXPECT_LE(badge->mapTo(&card, QPoint(0, 0)).x() - nameEnd, 12) << "not at the row's far end";
}

// A name longer than the page is wide: the panel keeps to the page, the name alone is cut, and
// the caption under the spinner or the bar shows every line it wraps onto.
TEST_F(Setups, TheProgressPanelCutsALongNameAndShowsItsCaptionWhole) {
    fixture.start();
    showSetups();
    const auto& panel = *page().findChild<RestoreProgressBlock*>();
    // The first round has a preparation text and shows the spinner; the second has none and shows
    // the bar with the count. The same panel serves both rounds.
    for (const std::optional<std::string>& preparation :
         {std::optional<std::string>("Finding apps…"), std::optional<std::string>()}) {
        SCOPED_TRACE(preparation.value_or("counting"));
        // The progress is put into the state directly and no restore runs, so the numbers stay as
        // given until end() is called.
        model().restoreState().begin(
            {.name = "Deep work with a terminal, the notes, the mail and every reference window "
                     "open on the second screen, the calendar and the team chat beside them",
             .completed = 3,
             .total = 7,
             .preparation = preparation});
        update();
        ASSERT_TRUE(panel.isVisible());
        // Brings a widget's rectangle into the page's coordinates, so the panel can be compared
        // with the page and the stop button with the panel, however deeply they are nested.
        const auto inPage = [&](const QWidget& widget) {
            return QRect(widget.mapTo(&page(), QPoint(0, 0)), widget.size());
        };
        EXPECT_TRUE(page().rect().contains(inPage(panel)));
        EXPECT_TRUE(inPage(panel).contains(inPage(panel.stopButton())));

        const auto& title = panel.title();
        // lines() gives what the title draws at its present width. A single line that starts with
        // the name and ends in an ellipsis shows the name was cut, while the accessible name still
        // has to carry it in full.
        const auto lines = title.lines(title.width());
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Restoring Deep work")))
            << lines[0].toStdString();
        EXPECT_TRUE(lines[0].endsWith(QStringLiteral("…"))) << lines[0].toStdString();
        EXPECT_EQ(title.accessibleName().toStdString(),
                  "Restoring " + model().restoreState().restoreProgress()->name);

        const auto& caption = panel.caption();
        // A caption lower than the height its text needs at this width would lose its last wrapped
        // lines.
        EXPECT_GE(caption.height(), caption.heightForWidth(caption.width()));
        model().restoreState().end();
        update();
    }
}

TEST_F(Setups, ACardsMatchesFollowTheWindowsThatClose) {
    const auto notes = fixture.open(ModelWorld::editorID, "Notes", 1);
    fixture.open(ModelWorld::terminalID, "Shell", 1);
    fixture.start();
    showSetups();
    ASSERT_TRUE(model().library().saveSetup("Desk"));
    update();
    EXPECT_EQ(onlyCard().matches().text(), "All windows matched");

    // The total in the text counts the saved windows, not the open ones. Closing one of the two
    // therefore gives 1 of 2 and not 1 of 1.
    fixture.world.desktop.closeWindow(notes);
    model().refresh(OnboardingPreview::keep);
    update();
    EXPECT_EQ(onlyCard().matches().text(), "1 of 2 windows matched");
}

// Two new terminal windows with other titles could each be either saved one, and the saved ones
// go to different Desktops: clues alone pair neither. A restore's review that pairs them changes
// nothing on the card, which counts the matches of the live windows alone.
TEST_F(Setups, ACardCountsTheLiveWindowsMatchesAlsoWhileAReviewIsOpen) {
    const auto shell = fixture.open(ModelWorld::terminalID, "Shell", 1);
    const auto logs = fixture.open(ModelWorld::terminalID, "Logs", 2);
    fixture.start();
    showSetups();
    ASSERT_TRUE(model().library().saveSetup("Desk"));
    fixture.world.desktop.closeWindow(shell);
    fixture.world.desktop.closeWindow(logs);
    const auto build = fixture.open(ModelWorld::terminalID, "Build", 1);
    const auto tests = fixture.open(ModelWorld::terminalID, "Tests", 1);
    model().refresh(OnboardingPreview::keep);
    update();
    EXPECT_EQ(onlyCard().matches().text(), "0 of 2 windows matched");

    RestoreReviewRequest request{.setup = model().library().setups().front()};
    // Each pair puts a saved window's id first and the live window chosen for it second: Shell
    // goes to Build and Logs to Tests. A card that counted these choices would read 2 of 2.
    request.initial.windows = {{shell, build}, {logs, tests}};
    model().restoreState().openReview(std::make_shared<RestoreReviewSession>(request));
    update();
    EXPECT_EQ(onlyCard().matches().text(), "0 of 2 windows matched");

    model().restoreState().closeReview();
    update();
    EXPECT_EQ(onlyCard().matches().text(), "0 of 2 windows matched");
}

TEST_F(Setups, ASaveThatCannotBeWrittenIsReportedInTheSheetOnly) {
    fixture.open(ModelWorld::editorID, "Notes", 1);
    fixture.start();
    ASSERT_TRUE(model().library().saveSetup("Desk"));
    showSetups();
    // The first setup is saved while the folder can still be written, so there is a real file to
    // compare with. Comparing its text also catches a failed save that empties or half rewrites
    // it.
    const auto before = testing::readFile(fixture.setupsFile());

    model().library().openSetupEditor(SetupEditorRequest{.mode = SetupEditorRequest::Mode::create});
    auto* sheet = editor();
    ASSERT_NE(sheet, nullptr);
    auto* name = nameField(*sheet);
    auto* error = errorText(*sheet);
    QTest::keyClicks(name, "Focus");
    {
        // The folder is locked just for the key press, so the save has to run and fail within it.
        // By the next update() the folder can be written again, and the error must still be in the
        // sheet.
        const UnwritableFolder readOnly(fixture.dataFolder());
        QTest::keyClick(name, Qt::Key_Return);
    }
    update();

    // Comparing pointers shows that it is the same sheet with the typed name, not a new one opened
    // after the failure.
    ASSERT_EQ(editor(), sheet) << "the sheet stays open";
    EXPECT_TRUE(error->isVisible());
    EXPECT_TRUE(error->text().startsWith(
        "Could not save the setup. Check available disk space and folder access, then try "
        "again."));
    EXPECT_EQ(name->text(), "Focus");
    // The model's general error and an alert would report the same failure a second time, so both
    // have to stay empty. The setup that failed to save must not remain in the model's list
    // either.
    EXPECT_FALSE(model().status().lastError());
    EXPECT_FALSE(alertShown());
    EXPECT_EQ(testing::readFile(fixture.setupsFile()), before);
    EXPECT_EQ(model().library().setups().size(), 1u);

    // Any edit of the name clears the error.
    QTest::keyClicks(name, "s");
    EXPECT_FALSE(error->isVisible());
}

TEST_F(Setups, ARenameWithoutItsSetupFailsInsteadOfSavingANewOne) {
    fixture.open(ModelWorld::editorID, "Notes", 1);
    fixture.start();
    ASSERT_TRUE(model().library().saveSetup("Desk"));
    showSetups();

    // The request names no setup, which is how a rename looks once its setup is gone. The stored
    // list must keep Desk alone, with no second setup called Focus.
    model().library().openSetupEditor(SetupEditorRequest{.mode = SetupEditorRequest::Mode::rename});
    auto* sheet = editor();
    ASSERT_NE(sheet, nullptr);
    auto* name = nameField(*sheet);
    auto* error = errorText(*sheet);
    QTest::keyClicks(name, "Focus");
    QTest::keyClick(name, Qt::Key_Return);
    update();

    EXPECT_EQ(error->text(), "This setup is no longer available. Close this sheet and try again.");
    ASSERT_EQ(fixture.storedSetups().size(), 1u);
    EXPECT_EQ(fixture.storedSetups()[0].name, "Desk");
    EXPECT_FALSE(alertShown());
}

TEST_F(Setups, EscapeClosesTheEditorWithoutSaving) {
    fixture.open(ModelWorld::editorID, "Notes", 1);
    fixture.start();
    showSetups();
    // Opens the editor from the button in the empty state, the other way in besides the New setup
    // button. A valid name is typed first, so there is something that Escape has to discard.
    QTest::mouseClick(page().findChild<Button*>("saveFirstButton"), Qt::LeftButton);
    auto* sheet = editor();
    ASSERT_NE(sheet, nullptr);
    auto* name = nameField(*sheet);
    QTest::keyClicks(name, "Desk");
    QTest::keyClick(sheet, Qt::Key_Escape);
    update();
    EXPECT_FALSE(model().library().setupEditor());
    EXPECT_EQ(editor(), nullptr);
    EXPECT_TRUE(model().library().setups().empty());
}

TEST_F(Setups, TheCardsOptionsAndDetailsActOnItsSetup) {
    fixture.open(ModelWorld::editorID, "Notes", 1);
    fixture.open(ModelWorld::terminalID, "Shell", 2);
    fixture.start();
    // Set before the card is made, because the first menu entry spells out the global setting.
    // This is where the Off in its text comes from.
    model().preferences().setOpenClosedApps(false);
    ASSERT_TRUE(model().library().saveSetup("Desk"));
    showSetups();
    auto& card = onlyCard();

    EXPECT_TRUE(card.optionsButton().toolTip().isEmpty());
    const auto choices = card.appOpening().actions();
    ASSERT_EQ(choices.size(), 3);
    EXPECT_EQ(choices[0]->text(), "Use global setting (Off)");
    EXPECT_TRUE(choices[0]->isChecked());
    // Picking a policy is stored at once, without a save step, so setups.json is read right after
    // the update.
    choices[1]->trigger();
    update();
    EXPECT_EQ(fixture.storedSetups().at(0).appOpeningPolicy, AppOpeningPolicy::always);
    EXPECT_TRUE(choices[1]->isChecked());

    // The workspace view is made when the details are first opened. Collapsing hides it but keeps
    // it, so the pointer can still be used in the last check.
    EXPECT_EQ(card.workspace(), nullptr);
    card.details().setExpanded(true);
    ASSERT_NE(card.workspace(), nullptr);
    ASSERT_EQ(card.workspace()->sections().size(), 1u);
    EXPECT_EQ(card.workspace()->sections()[0].counts, "2 saved Desktops · 2 apps");
    card.details().setExpanded(false);
    EXPECT_FALSE(card.workspace()->isVisible());
}

TEST_F(Setups, TheCardsRestoreTakesTheSetupAsStoredAtTheClick) {
    fixture.open(ModelWorld::editorID, "Notes", 1);
    fixture.open(ModelWorld::terminalID, "Shell", 2);
    fixture.start();
    ASSERT_TRUE(model().library().saveSetup("Desk"));
    showSetups();
    auto* restore = testing::namedChild<Button>(onlyCard(), "restoreButton");

    // The stored setup changes, and the click comes before the page has shown the change.
    auto changed = model().library().setups().front();
    changed.name = "Desk at noon";
    changed.assignments.pop_back();
    ASSERT_TRUE(model().library().persistSetups(model().library().setups().replacing(0, changed)));
    // There is no update() before this click on purpose: the card still shows Desk with two
    // windows. The result has to name Desk at noon with a total of 1, so the restore must look the
    // setup up again.
    restore->click();
    fixture.world.clock.runUntil([&] { return !model().status().isBusy(); },
                                 platform::seconds(120));

    ASSERT_TRUE(model().restoreState().restoreResult());
    EXPECT_EQ(model().restoreState().restoreResult()->name, "Desk at noon");
    EXPECT_EQ(model().restoreState().restoreResult()->total, 1);
}

// The Setups page gives the result's place only to its own progress banner; Home, which shows
// the status line of any operation, hides it while a test move runs too.
TEST_F(Setups, ATestMoveKeepsTheResultBannerHereAndHidesItOnHome) {
    fixture.world.screen("External", Rect::make(1440, 0, 1920, 1080), 1);
    const auto notes = fixture.open(ModelWorld::editorID, "Notes", 1);
    fixture.start();
    ASSERT_TRUE(model().library().saveSetup("Desk"));
    showSetups();
    auto* banner = testing::namedChild<RestoreResultBanner>(page(), "resultBanner");
    auto* homeBanner = testing::namedChild<RestoreResultBanner>(
        *fixture.window->mainView().pageWidget(Page::home), "resultBanner");
    testing::namedChild<Button>(onlyCard(), "restoreButton")->click();
    update();
    // isHidden() tells whether the widget itself was hidden, whatever its parents do. That matters
    // for the Home banner: its page is not the one on show, so isVisible() would be false there in
    // either case.
    EXPECT_TRUE(banner->isHidden()) << "the progress banner stands in its place";
    fixture.world.clock.runUntil(
        [&] { return !model().status().isBusy() && !model().operation().isRunning(); },
        platform::seconds(120));
    update();
    ASSERT_TRUE(model().restoreState().restoreResult());
    EXPECT_FALSE(banner->isHidden());
    EXPECT_FALSE(homeBanner->isHidden());

    auto& moves = model().moveTest();
    moves.select(*std::ranges::find(model().picture().windows(), notes, &AppWindow::id),
                 model().picture().displays());
    // The app keeps its window where it is: the move waits for it on the other screen.
    fixture.world.desktop.window(notes)->ignoresPositionChanges = true;
    moves.setDestinationID(fixture.world.desktopID(1, 1));
    ASSERT_TRUE(moves.canRun());
    moves.moveSelected();
    // Half a second of simulated time leaves the move under way, waiting for the window. The
    // assert on isBusy() guards this, since the banner checks would mean nothing after the move
    // had ended.
    fixture.world.clock.advance(platform::seconds(0.5));
    ASSERT_TRUE(model().status().isBusy());
    update();
    EXPECT_FALSE(banner->isHidden());
    EXPECT_TRUE(homeBanner->isHidden());
    // The window will not move, so the operation is cancelled and the clock run until the model is
    // idle. The test then ends without an operation still in progress.
    model().operation().cancel();
    fixture.world.clock.runUntil([&] { return !model().status().isBusy(); },
                                 platform::seconds(120));
}

TEST_F(Setups, TheCardRefusesARestoreOfASetupThatIsGoneAsHomeDoes) {
    fixture.open(ModelWorld::editorID, "Notes", 1);
    fixture.start();
    ASSERT_TRUE(model().library().saveSetup("Desk"));
    showSetups();
    auto& card = onlyCard();
    // Both ways to start a restore from the card are kept as functions, so that each runs inside
    // the loop after the setup has been removed.
    const std::vector<std::pair<std::string, std::function<void()>>> requests = {
        {"Restore", [&] { testing::namedChild<Button>(card, "restoreButton")->click(); }},
        {"Restore options…",
         [&] { testing::namedChild<QAction>(card, "restoreOptions")->trigger(); }},
    };

    // The setup is deleted, and each click comes before the page has shown the change.
    ASSERT_TRUE(model().library().persistSetups(model().library().setups().removing(0)));
    for (const auto& [name, request] : requests) {
        SCOPED_TRACE(name);
        // Clears the error of the round before; otherwise the second request would pass on the
        // first one's message. There is no update() in the loop, because it would take the card
        // off the page while it is still in use.
        model().status().dismissAlert();
        request();
        EXPECT_FALSE(model().status().isBusy());
        EXPECT_EQ(model().status().lastError(),
                  "This setup is unavailable. Reload your saved setups before restoring.");
    }
}

TEST_F(Setups, WithoutWindowAccessOnlyRenameAndDeleteStayAvailable) {
    fixture.open(ModelWorld::editorID, "Notes", 1);
    fixture.start();
    ASSERT_TRUE(model().library().saveSetup("Desk"));
    // The setup is saved while access is still granted. Taking the trust away changes just the
    // simulated desktop, and check() makes the model notice it.
    fixture.world.desktop.setTrusted(false);
    model().windowAccess().check();
    showSetups();

    EXPECT_TRUE(page().notice().isVisible());
    EXPECT_EQ(page().findChild<PlainLabel*>("noticeTitle")->text(), "Allow window access");
    auto* newSetup = newSetupButton();
    EXPECT_FALSE(newSetup->isEnabled());
    auto& card = onlyCard();
    auto* restore = testing::namedChild<Button>(card, "restoreButton");
    auto* restoreOptions = testing::namedChild<QAction>(card, "restoreOptions");
    auto* updateAction = testing::namedChild<QAction>(card, "updateAction");
    auto* renameAction = testing::namedChild<QAction>(card, "renameAction");
    EXPECT_FALSE(restore->isEnabled());
    // The button must stay usable, since Rename and Delete are reached through its menu. Just the
    // entries that need the windows are switched off.
    EXPECT_TRUE(card.optionsButton().isEnabled());
    EXPECT_FALSE(restoreOptions->isEnabled());
    EXPECT_FALSE(updateAction->isEnabled());
    EXPECT_TRUE(renameAction->isEnabled());
    EXPECT_TRUE(card.deleteAction().isEnabled());
}

} // namespace
} // namespace wynfold::ui
