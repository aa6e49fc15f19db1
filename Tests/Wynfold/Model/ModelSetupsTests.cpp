// Saving the live windows as a setup and removing a setup: each refusal with its sentence, the
// file written before memory changes, and what a successful save or update leaves behind.
#include "Support/ModelWorld.h"
#include "Wynfold/Analytics/UsageAnalytics.h"
#include "WynfoldCore/Catalog/CurrentSetupSelection.h"
#include "WynfoldCore/Setups/BrowserProfile.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

using testing::ModelWorld;
using testing::readFile;
using testing::writeFile;

// Two windows are open before each test, which is where the counts of two assignments come from.
// Tests change the desktop through fixture.world and then call the model, so a result that
// reflects the change shows that the model read the windows again.
struct SaveSetup : ::testing::Test {
    ModelWorld fixture;
    // Id of the Notes window, kept so that a test can close it, move it or change its frame.
    std::uint32_t notes = 0;

    void SetUp() override {
        fixture.oneScreenTwoDesktops();
        notes = fixture.open(ModelWorld::editorID, "Notes");
        fixture.open(ModelWorld::terminalID, "Shell", 2);
    }

    // The record has to be stored before the model starts. Tests that need the guide call
    // fixture.startModel() directly instead.
    WynfoldModel& start() {
        // The guide is not part of these tests.
        fixture.storeGuide({{"isPresented", false}});
        auto& model = fixture.startModel();
        return model;
    }

    // Updates the setup through its editor as the user does: its old windows can be undone and
    // the notice says it was updated.
    static void update(WynfoldModel& model, const SavedSetup& setup) {
        // A failed ASSERT leaves only this helper, not the test that called it, so the caller's
        // later checks still run.
        ASSERT_TRUE(model.library().requestSetupUpdate(setup.id));
        // A copy, used for both the prepare and the confirm step, so it doesn't depend on what the
        // editor holds after that.
        const auto request = *model.library().setupEditor();
        model.library().prepareSetupUpdate(request);
        ASSERT_TRUE(model.library().confirmSetupUpdate(request));
        model.library().closeSetupEditor();
        // The notice outlives the editor. Callers rely on this: they check later that a save or a
        // removal takes it away.
        ASSERT_TRUE(model.library().menuBarNotice());
    }

    // Makes the file writer fail: a plain file stands where the data folder should be.
    void blockTheDataFolder() {
        // The folder must be gone before a plain file can take its path. Nothing can be created
        // below a plain file, so writes fail even for root, which permission bits would not
        // ensure.
        std::filesystem::remove_all(fixture.dataFolder());
        writeFile(fixture.dataFolder(), "not a folder");
    }

    // Kinds of the events still waiting, in the order the queue holds them; tests take the last
    // one as the newest. Tests that read them call allowAnalytics before start.
    std::vector<WynfoldAnalyticsEvent> events() const {
        std::vector<WynfoldAnalyticsEvent> kinds;
        for (const auto& pending : fixture.model->analytics().pending())
            kinds.push_back(pending.event);
        return kinds;
    }
};

TEST_F(SaveSetup, ANewSetupIsWrittenMadeCurrentAndReported) {
    fixture.allowAnalytics();
    auto& model = start();
    // Leaves behind everything a new save has to deal with: an undoable older version, a notice
    // and, below, an error. The save must keep the first and clear the other two.
    const auto earlier = model.library().saveSetup("Home").value();
    update(model, earlier);
    model.status().alert("An earlier error.");

    // The spaces on both sides are trimmed before the name is stored, so the sentence below reads
    // "Work saved."
    const auto saved = model.library().saveSetup("  Work  ");

    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->name, "Work");
    EXPECT_EQ(saved->assignments.size(), 2u);
    EXPECT_EQ(saved->screens, model.picture().connectedScreens());
    EXPECT_EQ(model.library().setups().back(), *saved) << "a new setup comes last";
    // Memory and file must agree after a save, in content and in order.
    EXPECT_EQ(fixture.storedSetups(), model.library().setups());
    EXPECT_EQ(model.library().currentSetupID(), saved->id);
    // The choice is also stored in the defaults, not just held by the library.
    EXPECT_EQ(CurrentSetupSelection::storedID(fixture.defaults), saved->id);
    EXPECT_EQ(model.library().setupChangeTracker(), SetupChangeTracker{});
    // This is Home as it was before its update. Saving Work leaves it undoable, since only
    // replacing a setup sets a new older version.
    EXPECT_EQ(model.library().previousSetupComposition(), earlier)
        << "a new setup replaces nothing";
    EXPECT_FALSE(model.library().menuBarNotice());
    EXPECT_FALSE(model.status().lastError());
    EXPECT_EQ(model.status().lastStatus(), "Work saved.");
    const auto& entry = model.status().activity().front();
    EXPECT_EQ(entry.title, "Work saved.");
    EXPECT_EQ(entry.detail, "2 window assignments saved.");
    EXPECT_EQ(entry.succeeded, true);
    EXPECT_EQ(events().back(), WynfoldAnalyticsEvent::setupSaved);
    // Two windows, one screen, and two setups because Home was saved first. The whole object is
    // compared, so an extra property, such as a setup's name, would fail here.
    EXPECT_EQ(model.analytics().pending().back().properties.values(),
              (nlohmann::json{{"window_count", 2}, {"screen_count", 1}, {"setup_count", 2}}));
}

// Passing the id of an existing setup turns a save into an update. Work is saved first and Home
// second, so the order of the list shows whether the update stayed in its slot or moved to the
// end.
TEST_F(SaveSetup, AnUpdateKeepsThePlaceAndIdAndTheReplacedVersion) {
    fixture.allowAnalytics();
    auto& model = start();
    const auto work = model.library().saveSetup("Work").value();
    const auto home = model.library().saveSetup("Home").value();
    // Closed on the desktop only. The single assignment below shows that the save reads the
    // windows afresh: two were stored, one is left.
    fixture.world.desktop.closeWindow(notes);

    fixture.world.clock.advance(platform::seconds(60));
    const auto updated = model.library().saveSetup("Work again", work.id);

    ASSERT_TRUE(updated);
    EXPECT_EQ(updated->id, work.id);
    EXPECT_EQ(updated->assignments.size(), 1u);
    EXPECT_EQ(model.library().setups().front(), *updated) << "in its old place";
    EXPECT_EQ(model.library().setups().back(), home);
    // The older version is the whole setup, with its former name and both assignments.
    EXPECT_EQ(model.library().previousSetupComposition(), work);
    EXPECT_EQ(model.library().currentSetupID(), work.id);
    EXPECT_EQ(model.status().lastStatus(), "Work again updated.");
    EXPECT_EQ(model.status().activity().front().detail, "1 window assignments saved.")
        << "the plural stands for every count";
    EXPECT_EQ(events().back(), WynfoldAnalyticsEvent::setupUpdated);
}

// Names are compared without regard to case, accents or surrounding spaces, so both " café " and
// "CAFE" collide with "Café". A name of only white space counts as empty. The last case has a free
// name, so its refusal can come only from the unknown id.
TEST_F(SaveSetup, NamesAreRefusedByTheCatalogRules) {
    auto& model = start();
    ASSERT_TRUE(model.library().saveSetup("Café"));
    const struct {
        std::optional<std::string> name;
        std::optional<UUID> replacing;
        std::string error;
    } cases[] = {
        {" café ", std::nullopt, "A setup with that name already exists. Choose another name."},
        {"CAFE", std::nullopt, "A setup with that name already exists. Choose another name."},
        {" \n ", std::nullopt, "Give your setup a name."},
        {"Other", UUID::random(),
         "This setup is no longer available. Close this sheet and try again."},
    };
    for (const auto& example : cases) {
        const auto saved = model.library().saveSetup(example.name, example.replacing);
        ASSERT_FALSE(saved) << example.name.value_or("");
        EXPECT_EQ(saved.error(), example.error) << example.name.value_or("");
        // Still only Café: a refused name adds nothing to the list.
        EXPECT_EQ(model.library().setups().size(), 1u);
    }
    model.library().setSetupName("Desk");
    EXPECT_EQ(model.library().saveSetup()->name, "Desk")
        << "without a name the guide's draft is used";
}

TEST_F(SaveSetup, RefusalsBeforeTheCapture) {
    auto& model = start();
    // Opened after the start, so the picture doesn't know it yet. A refresh would raise the count
    // from two to three, and the check below shows that none took place.
    fixture.open(ModelWorld::editorID, "Later");
    model.status().beginWork();
    const auto busy = model.library().saveSetup("Work");
    ASSERT_FALSE(busy);
    EXPECT_EQ(busy.error(), "Wait for the current move to finish before saving a setup.");
    EXPECT_EQ(model.picture().windows().size(), 2u) << "no refresh while busy";
    // The busy check comes before the others, so work left open would hide the refusals that
    // follow.
    model.status().endWork();

    fixture.world.desktop.setTrusted(false);
    const auto withoutAccess = model.library().saveSetup("Work");
    ASSERT_FALSE(withoutAccess);
    EXPECT_EQ(withoutAccess.error(), "Allow window access before saving a setup.");
    // Access is given back so that the next save gets as far as reading the window list.
    fixture.world.desktop.setTrusted(true);

    fixture.world.desktop.setWindowListReadable(false);
    const auto unread = model.library().saveSetup("Work");
    ASSERT_FALSE(unread);
    EXPECT_EQ(unread.error(), "Could not read the current windows. Try saving again.");
    EXPECT_FALSE(model.status().lastError()) << "the caller shows the refusal";
    EXPECT_TRUE(model.library().setups().empty());
    // None of the three refusals reached the writer, so not even an empty file was made.
    EXPECT_FALSE(std::filesystem::exists(fixture.setupsFile()));
}

// A plain TEST, since the world has to be built inside the child process.
TEST(SaveSetupWithoutDesktopMoves, IsRefused) {
    // The bridge looks its functions up once per process, so a library that cannot move windows
    // between Desktops is tried in a fresh process: the threadsafe style runs the test anew.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Checks made in the child can't report to the parent, so the result travels as the exit code:
    // 0 when the save was refused with the expected sentence, 1 otherwise.
    EXPECT_EXIT(
        {
            // Gone before the exit, which destroys nothing: its folder and the writes to it too.
            auto fixture = std::make_unique<ModelWorld>();
            fixture->oneScreenTwoDesktops();
            fixture->open(ModelWorld::editorID, "Notes");
            auto& model = fixture->startModel(WYNFOLD_SKYLIGHT_WITHOUT_PERFORM);
            const auto saved = model.library().saveSetup("Work");
            const bool refused =
                !saved &&
                saved.error() == "Desktop movement is unavailable in this desktop environment.";
            fixture.reset();
            std::exit(refused ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// Two different reasons to wait meet in one sentence: Mail's window list returns an error, and
// Chrome's profile details are not there. Mail is set up first but named second, so the order
// comes from sorting and not from the order of opening.
TEST_F(SaveSetup, AppsWithoutDetailsAreNamedSortedInTheRefusal) {
    fixture.world.app("org.example.Mail", "Mail",
                      [](auto& app) { app.windowListError = platform::AXError::cannotComplete; });
    fixture.open("org.example.Mail", "Inbox");
    fixture.world.app(std::string(BrowserProfile::browserBundleID), "Google Chrome");
    fixture.open(std::string(BrowserProfile::browserBundleID), "News");
    auto& model = start();

    const auto saved = model.library().saveSetup("Work");
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error(), "Waiting for window or profile details from Google Chrome, Mail. "
                             "Open those apps, then try saving again.");
}

TEST_F(SaveSetup, NoOrdinaryWindowNoSetup) {
    auto& model = start();
    // The ids come from the model's picture, which was read at the start, while the windows are
    // closed on the desktop. The save has to look again to find that none are left.
    for (const auto& window : model.picture().windows())
        fixture.world.desktop.closeWindow(window.id);
    const auto saved = model.library().saveSetup("Work");
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error(),
              "There are no ordinary windows to save yet. Open an app window, then try again.");
}

// The third argument is the capture the guide showed. The save takes a new capture and goes ahead
// only if both have the same composition; otherwise it hands the new one to the guide and refuses.
TEST_F(SaveSetup, TheGuideSavesOnlyTheWindowsItPreviewed) {
    auto& model = fixture.startModel();
    const auto preview = model.captureSetup();
    // Notes goes to the second Desktop. No window is opened or closed, yet this counts as a
    // different composition.
    fixture.world.desktop.window(notes)->spaces = {fixture.world.desktopID(0, 2)};

    const auto saved = model.library().saveSetup(std::nullopt, std::nullopt, preview);
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error(), "Your windows changed. Review the updated preview, then save again.");
    ASSERT_TRUE(model.guide().onboardingCapture());
    EXPECT_FALSE(model.guide().onboardingCapture()->hasSameComposition(preview))
        << "the guide shows it";

    // A copy of the refreshed capture. Nothing has moved since it was taken, so the same call now
    // succeeds. No name is passed, so the guide's draft supplies it.
    const auto renewed = *model.guide().onboardingCapture();
    EXPECT_TRUE(model.library().saveSetup(std::nullopt, std::nullopt, renewed));
}

// The windows don't change between preview and save, so the refusal comes from the screen setting
// and not from a stale preview.
TEST_F(SaveSetup, TheGuideNeedsScreensWithTheirOwnDesktops) {
    fixture.world.screen("External", Rect::make(1440, 0, 1920, 1080));
    fixture.world.desktop.setScreensHaveSeparateSpaces(false);
    auto& model = fixture.startModel();
    const auto preview = model.captureSetup();
    const auto saved = model.library().saveSetup(std::nullopt, std::nullopt, preview);
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error(), "Review your screen settings, then try again.");
}

// The fourth argument is the capture the editor showed. It is compared by layout, so a new frame
// alone, with the window on the same Desktop, is enough to refuse the update.
TEST_F(SaveSetup, AnUpdateWhoseWindowsMovedIsRefusedAndPreviewedAgain) {
    auto& model = start();
    const auto work = model.library().saveSetup("Work").value();
    const auto preview = model.captureSetup();
    fixture.world.desktop.window(notes)->frame = Rect::make(300, 200, 800, 600);

    const auto saved = model.library().saveSetup("Work", work.id, std::nullopt, preview);
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error(),
              "The window layout changed. Review the refreshed preview, then update.");
    ASSERT_TRUE(model.library().setupUpdateCapture());
    EXPECT_FALSE(model.library().setupUpdateCapture()->hasSameLayout(preview));
    // The refusal also prepares the new preview, so the user can look at it and confirm again
    // without reopening the editor.
    EXPECT_TRUE(model.library().setupUpdatePreview());
    EXPECT_EQ(model.library().setups(), std::vector<SavedSetup>{work});
}

// The preview still matches the windows, so the layout check passes and the save goes on to look
// up the setup. That lookup fails because the setup was removed after the preview was taken.
TEST_F(SaveSetup, AnUnchangedUpdateOfADeletedSetupFailsOnTheMissingSetup) {
    auto& model = start();
    const auto work = model.library().saveSetup("Work").value();
    const auto preview = model.captureSetup();
    model.library().removeSetup(work.id);

    const auto saved = model.library().saveSetup("Work", work.id, std::nullopt, preview);
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error(), "This setup is no longer available. Close this sheet and try again.");
    // The windows were unchanged, so no refreshed preview was prepared.
    EXPECT_FALSE(model.library().setupUpdatePreview());
}

// Saving and removing both write the file before they touch memory, so a failed write leaves the
// list as it was. They report differently: saveSetup returns its error to the caller, while
// removeSetup returns nothing and puts the sentence in the status.
TEST_F(SaveSetup, AFailedWriteKeepsTheSetups) {
    auto& model = start();
    const auto work = model.library().saveSetup("Work").value();
    blockTheDataFolder();

    const auto saved = model.library().saveSetup("Home");
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error(),
              "Could not save the setup. Check available disk space and folder access, then try "
              "again.");
    EXPECT_EQ(model.library().setups(), std::vector<SavedSetup>{work});

    model.library().removeSetup(work.id);
    EXPECT_EQ(model.status().lastError(),
              "Could not remove the setup. Your saved setups are unchanged.");
    EXPECT_EQ(model.library().setups(), std::vector<SavedSetup>{work});
    // The setup stays current too, because the choice is dropped only after a successful removal.
    EXPECT_EQ(model.library().currentSetupID(), work.id);
}

// Home is saved last and then updated, so at first Home is both current and undoable. Updating
// Work afterwards moves both to Work, since only the latest replaced version is kept. Removing
// Work then has to clear them together, or an undo could bring back a deleted setup.
TEST_F(SaveSetup, RemovingTheCurrentAndUndoableSetupForgetsBoth) {
    auto& model = start();
    const auto work = model.library().saveSetup("Work").value();
    const auto home = model.library().saveSetup("Home").value();
    ASSERT_TRUE(model.library().saveSetup("Home", home.id));
    update(model, work);
    // Guards the arrangement: if Home's version were still the undoable one, the checks after the
    // removal would test something else.
    ASSERT_EQ(model.library().previousSetupComposition()->id, work.id);
    model.status().alert("An earlier error.");

    model.library().removeSetup(work.id);

    EXPECT_EQ(model.library().setups().size(), 1u);
    EXPECT_EQ(fixture.storedSetups(), model.library().setups());
    EXPECT_FALSE(model.library().currentSetupID());
    // The stored choice goes as well, so the next start finds no id of a deleted setup.
    EXPECT_FALSE(fixture.defaults.text("currentSetupID"));
    EXPECT_FALSE(model.library().previousSetupComposition());
    EXPECT_FALSE(model.library().menuBarNotice());
    EXPECT_EQ(model.status().lastStatus(), "Setup deleted. Your windows are unchanged.");
    EXPECT_EQ(model.status().lastError(), "An earlier error.") << "removing clears no error";

    // Counted after the real removal, so an entry written for the unknown id would show as one
    // more.
    const auto entries = model.status().activity().size();
    model.library().removeSetup(UUID::random());
    EXPECT_EQ(model.library().setups().size(), 1u) << "an unknown id removes nothing";
    EXPECT_EQ(model.status().activity().size(), entries);
}

// The last status is still the one from the save, so the ignored removal leaves no message behind.
TEST_F(SaveSetup, RemovingIsSilentWhileBusy) {
    auto& model = start();
    const auto work = model.library().saveSetup("Work").value();
    model.status().beginWork();
    model.library().removeSetup(work.id);
    EXPECT_EQ(model.library().setups().size(), 1u);
    EXPECT_EQ(model.status().lastStatus(), "Work saved.");
}

// The guide is stored at its save page, so saving through it leads on to the result page. That
// page shows a setup which no longer exists once it is removed, so the guide goes back a step and
// forgets the id.
TEST_F(SaveSetup, RemovingTheGuidesSetupSendsTheGuideBackToItsSavePage) {
    fixture.storeGuide({{"step", "save"}});
    auto& model = fixture.startModel();
    model.guide().saveOnboardingSetup();
    // Held by value, so its id can still be passed to the removal that makes the guide forget it.
    const auto saved = model.guide().onboardingSetup();
    ASSERT_TRUE(saved);
    ASSERT_EQ(model.guide().onboarding().step(), OnboardingStep::result);

    model.library().removeSetup(saved->id);

    EXPECT_EQ(model.guide().onboarding().step(), OnboardingStep::save);
    EXPECT_FALSE(model.guide().onboarding().savedSetupID());
    // Read back from disk, since a step changed only in memory would be lost at the next start.
    const auto stored = OnboardingFile::read(fixture.dataFolder() / "onboarding.json");
    EXPECT_EQ((*stored)->step(), OnboardingStep::save) << "and the record is written";
}

} // namespace
} // namespace wynfold
