// Changing a saved setup on the simulated desktop: the update through its preview and its one
// undo, renaming, and the setup's own choice about opening closed apps.
#include "Support/ModelWorld.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

using testing::ModelWorld;
using testing::readFile;
using testing::writeFile;

// Returned by confirmSetupUpdate, and shown as the status error by requestSetupUpdate, when the
// setup has been deleted.
constexpr const char* setupGone =
    "This setup is no longer available. Choose another setup to update.";

// Notes (Editor) on the first Desktop and Shell (Terminal) on the second, saved as "Work"; the
// guide is out of the way.
struct SetupChanges : ::testing::Test {
    ModelWorld fixture;
    // Points to the model that fixture owns; set in SetUp.
    WynfoldModel* model = nullptr;
    // The ids of the two simulated windows, with which the tests move, close and recognise them.
    std::uint32_t notes = 0;
    std::uint32_t shell = 0;
    // The setup as it was first saved. It is a copy, so later changes to the stored setup do not
    // reach it and it can serve as the state before them.
    SavedSetup work;

    void SetUp() override {
        fixture.oneScreenTwoDesktops();
        notes = fixture.open(ModelWorld::editorID, "Notes");
        shell = fixture.open(ModelWorld::terminalID, "Shell", 2);
        // Has to be stored before the start, which reads it. A guide on show would count as a busy
        // workspace.
        fixture.storeGuide({{"isPresented", false}});
        model = &fixture.startModel();
        // value() throws if the save was refused, so a broken preparation fails here and not later
        // in a test.
        work = model->library().saveSetup("Work").value();
    }

    // Moves the window on the simulated desktop alone. The model learns of it when it next reads
    // the windows, which lets a test place the move before or after a preview.
    void moveNotes(int desktop) {
        fixture.world.desktop.window(notes)->spaces = {fixture.world.desktopID(0, desktop)};
    }

    // Opens the update editor for the setup and prepares its preview.
    SetupEditorRequest previewUpdate(const UUID& id) {
        EXPECT_TRUE(model->library().requestSetupUpdate(id));
        // Taken from the open editor and not built here, because the request's id has to be that
        // of the open one for the preparation to run.
        const auto request = *model->library().setupEditor();
        model->library().prepareSetupUpdate(request);
        return request;
    }

    // Looks the setup up among the stored ones and not in the model's memory, so a change that
    // never reached the file is noticed. An unknown id fails the test and gives an empty setup, so
    // that the caller can finish.
    SavedSetup stored(const UUID& id) const {
        for (const auto& setup : fixture.storedSetups())
            if (setup.id == id)
                return setup;
        ADD_FAILURE() << "no stored setup with that id";
        return {};
    }

    // Makes the file writer fail: a plain file stands where the data folder should be.
    void blockTheDataFolder() {
        // This removes setups.json as well, so after this call a test can check the model's memory
        // but no longer the stored setups.
        std::filesystem::remove_all(fixture.dataFolder());
        writeFile(fixture.dataFolder(), "not a folder");
    }
};

// The undo brings back the windows and the save time from before the update, but keeps the name
// and the app opening choice that were changed in between. It works on the saved setup alone and
// moves no window.
TEST_F(SetupChanges, AnUpdateReplacesTheWindowsAndCanBeUndoneOnceKeepingALaterRename) {
    // An old restore result, put there so that the check below can show that the update clears it.
    model->restoreState().publish(RestoreResult{.name = "Work", .total = 2});
    // Moved before the preview, so preview and confirmation see the same layout and the update
    // goes through at the first try.
    moveNotes(2);
    const auto request = previewUpdate(work.id);
    EXPECT_EQ(request.mode, SetupEditorRequest::Mode::update);
    EXPECT_EQ(request.setup, work);
    ASSERT_TRUE(model->library().setupUpdatePreview());
    EXPECT_EQ(model->library().setupUpdatePreview()->windowCount, 2);
    EXPECT_FALSE(model->library().setupUpdatePreview()->apps.empty())
        << "the Editor's Desktop changed";
    EXPECT_FALSE(model->library().setupUpdateError());

    ASSERT_TRUE(model->library().confirmSetupUpdate(request));
    const auto updated = stored(work.id);
    // What is saved is the capture behind the preview, so the user gets the windows that were
    // shown.
    EXPECT_EQ(updated.assignments, model->library().setupUpdateCapture()->assignments);
    // The setup before the update and the updated one are both kept: the first is what the undo
    // restores, the second is the setup it applies to.
    EXPECT_EQ(model->library().previousSetupComposition(), work);
    EXPECT_EQ(model->library().setupUpdateToUndo(), updated);
    EXPECT_EQ(model->library().menuBarNotice(), "Updated Work · 2 windows");
    EXPECT_FALSE(model->restoreState().restoreResult());
    EXPECT_EQ(model->status().lastStatus(), "Work updated.");
    // An undo is refused while an editor is open, so the editor closes first.
    model->library().closeSetupEditor();

    // The spaces around the name are trimmed, as the stored "Office" shows below.
    ASSERT_TRUE(model->library().renameSetup(work.id, "  Office "));
    EXPECT_EQ(model->status().lastStatus(), "Setup renamed.");
    model->library().setAppOpeningPolicy(AppOpeningPolicy::never, work.id);

    ASSERT_TRUE(model->library().undoSetupUpdate());
    const auto undone = stored(work.id);
    EXPECT_EQ(undone.name, "Office");
    EXPECT_EQ(undone.appOpeningPolicy, AppOpeningPolicy::never);
    EXPECT_EQ(undone.assignments, work.assignments);
    EXPECT_EQ(undone.savedAt, work.savedAt);
    // After the undo, memory and file must agree.
    EXPECT_EQ(model->library().setups(), fixture.storedSetups());
    EXPECT_FALSE(model->library().previousSetupComposition());
    EXPECT_FALSE(model->library().setupUpdateToUndo());
    EXPECT_EQ(model->status().lastStatus(), "Update undone for Office.");
    EXPECT_EQ(model->library().menuBarNotice(), "Update undone for Office.");
    const auto& entry = model->status().activity().front();
    EXPECT_EQ(entry.title, "Update undone for Office.");
    EXPECT_EQ(entry.detail,
              "The previous saved composition is back. Your current windows stay in place.");
    EXPECT_EQ(entry.succeeded, true);
    EXPECT_EQ(model->library().setupChangeTracker().comparison(), SetupComparison::changed)
        << "the windows were not moved back, and the check ran at once";
    EXPECT_EQ(fixture.world.desktop.window(notes)->spaces,
              std::vector<std::uint64_t>{fixture.world.desktopID(0, 2)});

    // A second undo has nothing left to restore. It must refuse without an alert and leave the
    // stored setups as they are, and dismissing any alert first makes the empty error a real
    // check.
    const auto before = fixture.storedSetups();
    model->status().dismissAlert();
    EXPECT_FALSE(model->library().undoSetupUpdate()) << "an update is undone once";
    EXPECT_FALSE(model->status().lastError());
    EXPECT_EQ(fixture.storedSetups(), before);
}

// Confirming compares the windows of this moment with the captured ones. If they differ, nothing
// is saved, the capture is renewed and the user is asked to look again. The same request then
// succeeds, because the renewed capture matches the desktop.
TEST_F(SetupChanges, WindowsThatMovedAfterThePreviewRenewItInsteadOfSaving) {
    const auto request = previewUpdate(work.id);
    // A copy, because the refused confirmation replaces the capture.
    const auto shown = *model->library().setupUpdateCapture();
    moveNotes(2);

    const auto confirmed = model->library().confirmSetupUpdate(request);
    ASSERT_FALSE(confirmed);
    EXPECT_EQ(confirmed.error(),
              "The window layout changed. Review the refreshed preview, then update.");
    EXPECT_NE(model->library().setupUpdateCapture()->assignments, shown.assignments);
    // front() is Notes, now with the Desktop it was moved to after the first preview.
    EXPECT_EQ(model->library().setupUpdateCapture()->assignments.front().desktopID,
              fixture.world.desktopID(0, 2));
    EXPECT_EQ(stored(work.id), work);
    EXPECT_FALSE(model->library().previousSetupComposition());

    EXPECT_TRUE(model->library().confirmSetupUpdate(request))
        << "the renewed preview can be confirmed";
}

// The request still carries the name "Work" while the stored setup becomes "Solo", so the saved
// name shows which of the two was used. With Shell closed one window is left, and the notice has
// no singular form.
TEST_F(SetupChanges, ConfirmingTakesTheStoredNameAndCountsWindowsInOneWay) {
    fixture.world.desktop.closeWindow(shell);
    const auto request = previewUpdate(work.id);
    ASSERT_TRUE(model->library().renameSetup(work.id, "Solo"));

    ASSERT_TRUE(model->library().confirmSetupUpdate(request));
    EXPECT_EQ(stored(work.id).name, "Solo") << "not the name in the request";
    EXPECT_EQ(model->library().menuBarNotice(), "Updated Solo · 1 windows");
}

// The error of the failed preview serves as a marker. Once the windows can be read again, a
// preparation that really ran would replace it, so an unchanged error proves that the call was
// ignored.
TEST_F(SetupChanges, APreviewBelongsToTheOpenEditorAndAStoredSetup) {
    // The preview of a moment when Notes could not be read: any later preparation would find
    // every window.
    auto& editor = *fixture.world.desktop.app(ModelWorld::editorID);
    editor.windowListError = platform::AXError::cannotComplete;
    const auto request = previewUpdate(work.id);
    editor.windowListError = platform::AXError::success;
    const auto shown = model->library().setupUpdateError();
    ASSERT_TRUE(shown);
    // The same setup and kind as the open request but with an id of its own, so the id alone is
    // what tells them apart.
    const auto other = SetupEditorRequest{.mode = SetupEditorRequest::Mode::update, .setup = work};
    model->library().prepareSetupUpdate(other);
    EXPECT_EQ(model->library().setupUpdateError(), shown) << "a request that is not the open one";
    const auto otherConfirmed = model->library().confirmSetupUpdate(other);
    ASSERT_FALSE(otherConfirmed);
    // The refusal carries no message: there is nothing to tell the user about an editor that is
    // not open.
    EXPECT_FALSE(otherConfirmed.error()) << "the open editor is another";

    // The copy keeps the id and changes the kind, so being ignored can be due to the kind alone.
    auto rename = request;
    rename.mode = SetupEditorRequest::Mode::rename;
    model->library().openSetupEditor(rename);
    model->library().prepareSetupUpdate(rename);
    EXPECT_EQ(model->library().setupUpdateError(), shown) << "a request of another kind";
    // The original request is open again, which leaves the deleted setup as the one reason for the
    // refusals that follow.
    model->library().openSetupEditor(request);

    model->library().removeSetup(work.id);
    model->library().prepareSetupUpdate(request);
    EXPECT_EQ(model->library().setupUpdateError(), shown) << "a setup that was deleted";
    const auto confirmed = model->library().confirmSetupUpdate(request);
    ASSERT_FALSE(confirmed);
    EXPECT_EQ(confirmed.error(), setupGone);

    // An open editor would refuse the request on its own, so it is closed to reach the check for
    // the deleted setup.
    model->library().closeSetupEditor();
    EXPECT_FALSE(model->library().requestSetupUpdate(work.id));
    EXPECT_EQ(model->status().lastError(), setupGone);
    EXPECT_FALSE(model->library().setupEditor());
}

// An empty desktop is a successful reading with no windows, so there is a capture and a preview
// with a count of 0. Confirming must still refuse, or the update would replace the saved windows
// with nothing.
TEST_F(SetupChanges, WithoutWindowsThePreviewIsHeldButCannotBeConfirmed) {
    fixture.world.desktop.closeWindow(notes);
    fixture.world.desktop.closeWindow(shell);
    const auto request = previewUpdate(work.id);
    EXPECT_TRUE(model->library().setupUpdateCapture());
    EXPECT_EQ(model->library().setupUpdatePreview()->windowCount, 0);
    EXPECT_EQ(model->library().setupUpdateError(),
              "Open an app window before updating this setup.");

    // Clears any earlier alert, so the empty error below speaks for the confirmation alone.
    model->status().dismissAlert();
    const auto confirmed = model->library().confirmSetupUpdate(request);
    ASSERT_FALSE(confirmed);
    EXPECT_FALSE(confirmed.error()) << "the editor already says why";
    EXPECT_FALSE(model->status().lastError());
    EXPECT_EQ(stored(work.id), work);
}

// Starts from a good preview and then loses access. The second preparation has to drop the earlier
// capture; otherwise the user could confirm windows that can no longer be read. This differs from
// an empty desktop, where the capture is kept.
TEST_F(SetupChanges, UnreadableWindowsLeaveNothingToConfirm) {
    const auto request = previewUpdate(work.id);
    fixture.world.desktop.setTrusted(false);
    model->library().prepareSetupUpdate(request);
    EXPECT_EQ(model->library().setupUpdateError(),
              "Could not read all app windows. Check window access and try again.");
    EXPECT_FALSE(model->library().setupUpdateCapture());
    EXPECT_FALSE(model->library().setupUpdatePreview());
    EXPECT_FALSE(model->library().confirmSetupUpdate(request));
}

// Goes through what can hold an update back, one at a time: running work, the window access help,
// an open editor and an open review. Each is ended before the next, so every refusal has a single
// cause.
TEST_F(SetupChanges, TheUpdateWaitsForAQuietWorkspace) {
    model->status().beginWork();
    EXPECT_FALSE(model->library().canSaveSetup());
    EXPECT_FALSE(model->library().requestSetupUpdate(work.id));
    EXPECT_FALSE(model->library().setupEditor());
    model->status().endWork();

    // The help blocks an update from the menu but not saving, so the two questions have different
    // answers here.
    model->guide().openWindowAccessHelp();
    EXPECT_TRUE(model->library().canSaveSetup());
    EXPECT_FALSE(model->library().canUpdateSetupFromMenu());
    model->guide().closeWindowAccessHelp();

    const auto request = previewUpdate(work.id);
    EXPECT_FALSE(model->library().requestSetupUpdate(work.id)) << "an editor is already open";
    model->restoreState().openReview(
        std::make_shared<RestoreReviewSession>(RestoreReviewRequest{}));
    model->status().dismissAlert();
    const auto confirmed = model->library().confirmSetupUpdate(request);
    ASSERT_FALSE(confirmed);
    EXPECT_FALSE(confirmed.error());
    EXPECT_FALSE(model->status().lastError());
    model->restoreState().closeReview();
    model->guide().openWindowAccessHelp();
    EXPECT_FALSE(model->library().confirmSetupUpdate(request));
    model->guide().closeWindowAccessHelp();
    // The same request goes through once the review and the help are closed: the refusals did not
    // use up the preview.
    EXPECT_TRUE(model->library().confirmSetupUpdate(request));

    model->library().openSetupEditor(SetupEditorRequest{});
    EXPECT_FALSE(model->library().undoSetupUpdate()) << "not while an editor is open";
    model->library().closeSetupEditor();
    model->status().beginWork();
    EXPECT_FALSE(model->library().undoSetupUpdate());
    model->status().endWork();
    // The refused attempts did not use up the one undo either.
    EXPECT_TRUE(model->library().undoSetupUpdate());
}

// Names are compared without regard to case, but a setup does not clash with itself: "Work" may
// become "work", while "HOME" collides with the other setup "Home". A name of nothing but spaces
// counts as empty.
TEST_F(SetupChanges, NamesFollowTheCatalogRules) {
    const auto home = model->library().saveSetup("Home").value();
    const struct {
        UUID id;
        std::string name;
        std::optional<std::string> error;
    } cases[] = {
        {work.id, "work", std::nullopt},
        {work.id, "HOME", "A setup with that name already exists. Choose another name."},
        {work.id, "   ", "Give your setup a name."},
        {UUID::random(), "Desk",
         "This setup is no longer available. Close this sheet and try again."},
    };
    for (const auto& example : cases) {
        // Puts a known error in place before each case, so the check below can tell whether the
        // rename cleared it or left it.
        model->status().alert("Earlier.");
        const auto renamed = model->library().renameSetup(example.id, example.name);
        // Turns the result into an optional message, so that success and the refusals fit one
        // comparison.
        EXPECT_EQ(renamed ? std::nullopt : std::optional(renamed.error()), example.error)
            << example.name;
        EXPECT_EQ(model->status().lastError(),
                  renamed ? std::nullopt : std::optional<std::string>("Earlier."))
            << example.name << ": a rename clears an earlier error, a refusal leaves it";
    }
    EXPECT_EQ(stored(work.id).name, "work");
    EXPECT_EQ(stored(home.id).name, "Home");
    // Home was saved last and is therefore the current setup. Renaming the other one must not make
    // that one current.
    EXPECT_EQ(model->library().currentSetupID(), home.id)
        << "a rename leaves the current setup alone";

    model->status().beginWork();
    const auto busy = model->library().renameSetup(work.id, "Desk");
    ASSERT_FALSE(busy);
    EXPECT_EQ(busy.error(), "Your setups cannot be changed right now. Try again when the "
                            "current operation finishes.");
    model->status().endWork();

    // From here writing fails. The name in memory must stay "work", or the list would show a name
    // that was never stored.
    blockTheDataFolder();
    const auto unwritten = model->library().renameSetup(work.id, "Desk");
    ASSERT_FALSE(unwritten);
    EXPECT_EQ(unwritten.error(),
              "Could not save the name. Check disk space and folder access, then try again.");
    EXPECT_EQ(model->library().setups().front().name, "work");
}

// The choice goes to the file and to memory together. Following the general setting is stored as a
// missing key, and a choice that cannot be stored leaves the earlier one in place.
TEST_F(SetupChanges, TheAppOpeningChoiceIsStoredWithTheSetup) {
    model->library().setAppOpeningPolicy(AppOpeningPolicy::always, work.id);
    EXPECT_EQ(stored(work.id).appOpeningPolicy, AppOpeningPolicy::always);
    EXPECT_EQ(model->library().setups().front().appOpeningPolicy, AppOpeningPolicy::always);

    model->library().setAppOpeningPolicy(AppOpeningPolicy::useGlobal, work.id);
    const auto file = nlohmann::json::parse(readFile(fixture.setupsFile()));
    EXPECT_FALSE(file[0].contains("appOpeningPolicy")) << "following the setting stores nothing";

    // While work runs the choice is refused, so the stored setup still has none.
    model->status().beginWork();
    model->library().setAppOpeningPolicy(AppOpeningPolicy::never, work.id);
    EXPECT_FALSE(stored(work.id).appOpeningPolicy);
    model->status().endWork();

    // No setup has this id, so nothing can be stored, and the user is told that the earlier choice
    // stands.
    model->library().setAppOpeningPolicy(AppOpeningPolicy::never, UUID::random());
    EXPECT_EQ(model->status().lastError(),
              "Could not save this setup’s restore preference. Your previous "
              "choice is unchanged. Try again.");
    // The setup is known this time and the write itself fails. An error must appear, and memory
    // must not keep the choice that missed the file.
    blockTheDataFolder();
    model->status().dismissAlert();
    model->library().setAppOpeningPolicy(AppOpeningPolicy::never, work.id);
    EXPECT_TRUE(model->status().lastError());
    EXPECT_FALSE(model->library().setups().front().appOpeningPolicy);
}

// When the undo cannot be written, the updated setups stay in memory and the earlier composition
// is kept, so the undo can be tried again later.
TEST_F(SetupChanges, AFailedUndoKeepsEverything) {
    moveNotes(2);
    // No window moves between the preview and the confirmation, so the update goes through at
    // once.
    ASSERT_TRUE(model->library().confirmSetupUpdate(previewUpdate(work.id)));
    model->library().closeSetupEditor();
    const auto setups = model->library().setups();
    blockTheDataFolder();

    EXPECT_FALSE(model->library().undoSetupUpdate());
    EXPECT_EQ(model->status().lastError(),
              "Could not undo the setup update. The saved setup is unchanged. Try again.");
    EXPECT_EQ(model->library().setups(), setups);
    EXPECT_EQ(model->library().previousSetupComposition(), work);
}

// The plan ties each saved Desktop that has open windows to an existing one, or counts it as one
// to create. Both Desktops exist here, so there are two bindings and nothing to create.
TEST_F(SetupChanges, TheDesktopPlanCoversTheWindowsOpenNow) {
    const auto plan = model->desktopPlan(work);
    ASSERT_EQ(plan.bindings.size(), 2u);
    EXPECT_EQ(plan.bindings[0].targetID, fixture.world.desktopID(0, 1));
    EXPECT_EQ(plan.bindings[1].targetID, fixture.world.desktopID(0, 2));
    EXPECT_EQ(plan.creationCount(), 0);

    // A Shell saved on a third Desktop that the screen no longer has.
    auto third = work;
    auto& saved = third.assignments.back();
    // The changes below are meant for Shell, so its place at the back of the list is confirmed
    // first.
    ASSERT_EQ(saved.id, shell);
    // The screen has two Desktops, so index 3 finds none. The id is replaced and the UUID removed
    // as well, so that neither still leads to the old Desktop; the plan then has to create one.
    saved.desktopIndex = 3;
    saved.desktopID = 999;
    saved.desktopUUID = std::nullopt;
    EXPECT_EQ(model->desktopPlan(third).creationCount(), 1);

    fixture.world.desktop.closeWindow(shell);
    // Closing the window changes the simulated desktop alone. The plan works on what the model
    // last read, so it needs this refresh to see the window gone.
    model->refresh(OnboardingPreview::keep);
    EXPECT_EQ(model->desktopPlan(third).bindings.size(), 1u)
        << "a saved Desktop whose windows are all closed gets nothing";
    EXPECT_EQ(model->desktopPlan(third).creationCount(), 0);
}

// Stands outside SetupChanges, because that fixture saves a setup while it prepares, which an
// unreadable file would refuse.
TEST(SetupChangesUnreadable, AnUnreadableFileRefusesEveryChange) {
    ModelWorld fixture;
    fixture.oneScreenTwoDesktops();
    fixture.writeData("setups.json", "[{");
    auto& model = fixture.startModel();
    const auto id = UUID::random();

    const auto renamed = model.library().renameSetup(id, "Desk");
    ASSERT_FALSE(renamed);
    EXPECT_EQ(renamed.error(), "Your setups cannot be changed right now. Try again when the "
                               "current operation finishes.");
    // The start has already reported the unreadable file. That error must go first, or the check
    // for silence below would find it.
    model.status().dismissAlert();
    model.library().setAppOpeningPolicy(AppOpeningPolicy::always, id);
    EXPECT_FALSE(model.library().undoSetupUpdate());
    EXPECT_FALSE(model.status().lastError()) << "both refuse silently";
    EXPECT_FALSE(model.library().canSaveSetup());
    // The broken text must still be there, letter for letter, after all the refused changes.
    EXPECT_EQ(readFile(fixture.setupsFile()), "[{");
}

} // namespace
} // namespace wynfold
