// How the model starts: the order of its start-up, the loading of setups.json and its refusal
// to touch a file it could not read, the callbacks other components call, the first usage
// event, and what follows a change of the connected screens.
#include "Support/ModelWorld.h"
#include "Wynfold/Analytics/UsageAnalytics.h"
#include "Wynfold/Runtime/Sleep.h"
#include "WynfoldCore/Catalog/CurrentSetupSelection.h"

#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>

namespace wynfold {
namespace {

using testing::ModelWorld;
using testing::readFile;
using testing::writeFile;

// The sentence that says setups.json could not be read, alone.
const std::string unreadableSetups =
    "Saved setups could not be read. The file has been left intact.";

// Each call draws a new random id, so a test that needs the same setup twice keeps the returned
// value. The save time is fixed, which leaves the id as the one difference between two setups made
// here.
SavedSetup workSetup() {
    return SavedSetup{.id = UUID::random(),
                      .name = "Work",
                      .savedAt = Date{700000000},
                      .assignments = {SavedAssignment{.id = 7,
                                                      .pid = 1,
                                                      .bundleID = ModelWorld::editorID,
                                                      .appName = "Editor",
                                                      .displayID = "SCREEN"}}};
}

// Reduces the waiting events to their kinds, in queue order, so that a test can compare a whole
// sequence at once. The properties are dropped here; tests that need them read pending()
// themselves.
std::vector<WynfoldAnalyticsEvent> events(WynfoldModel& model) {
    std::vector<WynfoldAnalyticsEvent> kinds;
    for (const auto& pending : model.analytics().pending())
        kinds.push_back(pending.event);
    return kinds;
}

// Everything the start should find is stored before startModel: a setup, a guide record, settings
// and consent. The order of the start is then checked through its results, since each later stage
// shows a value that an earlier one had to supply.
TEST(ModelStartup, LoadsTheStoredStateThenTakesTheFirstPictureThenReportsTheStart) {
    ModelWorld fixture;
    fixture.oneScreenTwoDesktops();
    fixture.open(ModelWorld::editorID, "Notes");
    const auto setup = workSetup();
    fixture.storeSetups({setup});
    // The guide's saved setup is kept only when the setups were loaded before the guide.
    fixture.storeGuide({{"step", "result"},
                        {"savedSetupID", setup.id.uuidString()},
                        {"savedWindowCount", 1},
                        {"draftName", "Desk"}});
    (void)fixture.defaults.set("showRestoreAnimation", false);
    (void)fixture.defaults.set("openClosedApps", false);
    (void)CurrentSetupSelection::store(setup.id, fixture.defaults);
    // Must come before startModel. The events expected below are queued during the start, and a
    // start without consent queues none.
    fixture.allowAnalytics();

    auto& model = fixture.startModel();

    EXPECT_EQ(model.library().setups(), std::vector<SavedSetup>{setup});
    EXPECT_TRUE(model.library().setupsReadable());
    EXPECT_EQ(model.guide().onboarding().step(), OnboardingStep::result);
    EXPECT_EQ(model.guide().onboarding().savedSetupID(), setup.id);
    // The draft name of the guide record becomes the library's setup name. Without a record it
    // would be "My setup".
    EXPECT_EQ(model.library().setupName(), "Desk");
    // Both settings are true when nothing is stored, so a false here can come from nowhere but the
    // stored values.
    EXPECT_FALSE(model.preferences().showRestoreAnimation());
    EXPECT_FALSE(model.preferences().openClosedApps());
    EXPECT_EQ(model.library().currentSetupID(), setup.id);
    EXPECT_EQ(model.navigation().selectedSection(), AppSection::home);

    // The first refresh: the screens, the window and the access check with its status.
    ASSERT_EQ(model.picture().displays().size(), 1u);
    // Asserted rather than expected, because calling front() on an empty vector below would be
    // undefined.
    ASSERT_EQ(model.picture().windows().size(), 1u);
    EXPECT_EQ(model.moveTest().selectedWindowID(), model.picture().windows().front().id);
    // Screens count from 0 and Desktops from 1, so (0, 2) is the second Desktop of the one screen.
    // The window stands on the first, and the suggested destination is the other one.
    EXPECT_EQ(model.moveTest().destinationID(), fixture.world.desktopID(0, 2));
    EXPECT_TRUE(model.picture().hasAccessibility());
    EXPECT_TRUE(model.picture().desktopBackendAvailable());
    EXPECT_EQ(model.status().lastStatus(), "Window access confirmed by this desktop environment.");

    // The guide was resumed before the start was reported, which counts what the refresh saw.
    EXPECT_EQ(events(model), (std::vector{WynfoldAnalyticsEvent::onboardingResumed,
                                          WynfoldAnalyticsEvent::appStarted}));
    // back() is the start event, because the sequence checked above ends with it. The property
    // object is compared whole, so an extra or missing property fails as surely as a wrong value.
    const auto& started = model.analytics().pending().back().properties.values();
    EXPECT_EQ(started, (nlohmann::json{{"setup_count", 1},
                                       {"screen_count", 1},
                                       {"accessibility_allowed", true},
                                       {"onboarding_complete", false},
                                       {"first_analytics_launch", true}}));
    // The flag is set during the start, yet the event above still carries first_analytics_launch
    // as true: the event describes the state before the flag was stored.
    EXPECT_EQ(fixture.defaults.boolean("hasSharedUsageAnalytics"), true);
    // The test build names no update feed: the start is tried, and the panel says why not.
    EXPECT_FALSE(model.appUpdates().hasStarted());
    EXPECT_EQ(model.appUpdates().startupError(),
              "Update checks are unavailable. Updates are not configured in this build.");
}

// With whenShown the start reads the screens and the access state but no window, and it holds the
// start event back. takeFirstPicture then supplies the windows and releases the event, once,
// however often it is called.
TEST(ModelStartup, AStartForTheShownWindowReadsTheWindowsOnlyWhenAskedAndReportsOnce) {
    ModelWorld fixture;
    fixture.oneScreenTwoDesktops();
    fixture.open(ModelWorld::editorID, "Notes");
    fixture.allowAnalytics();
    // Has to be chosen before startModel, because that is where the first picture is otherwise
    // taken.
    fixture.firstPicture = WynfoldModel::FirstPicture::whenShown;

    auto& model = fixture.startModel();
    EXPECT_EQ(model.picture().displays().size(), 1u);
    EXPECT_TRUE(model.picture().hasAccessibility()) << "the window does not ask for access it has";
    EXPECT_TRUE(model.picture().desktopBackendAvailable());
    EXPECT_TRUE(model.picture().windows().empty());
    // The engine's cache is checked besides the picture, because an empty picture alone could also
    // mean that windows were read and then left out.
    EXPECT_TRUE(model.engine().caches().knownWindows.empty()) << "no window was read";
    EXPECT_TRUE(events(model).empty()) << "the start is reported with what the picture saw";

    model.takeFirstPicture();
    ASSERT_EQ(model.picture().windows().size(), 1u);
    EXPECT_EQ(model.moveTest().selectedWindowID(), model.picture().windows().front().id);
    // The second call must not queue another start event: the list below holds one appStarted, not
    // two. It holds no onboardingResumed either, since no guide record was stored.
    model.takeFirstPicture();
    EXPECT_EQ(events(model), std::vector{WynfoldAnalyticsEvent::appStarted});
    EXPECT_EQ(model.analytics().pending().back().properties.values()["screen_count"], 1);
}

// With no access, no stored data and no consent, the start falls back to its defaults and leaves
// no trace: no error, no setting and no data folder.
TEST(ModelStartup, AFirstLaunchFindsNothingAndWritesNoSetting) {
    ModelWorld fixture;
    fixture.oneScreenTwoDesktops();
    fixture.world.desktop.setTrusted(false);

    auto& model = fixture.startModel();

    EXPECT_TRUE(model.library().setups().empty());
    // A missing file counts as readable and empty. If it counted as unreadable, the first save
    // would be refused.
    EXPECT_TRUE(model.library().setupsReadable());
    EXPECT_FALSE(model.status().lastError());
    EXPECT_EQ(model.status().lastStatus(), "Ready.");
    EXPECT_EQ(model.library().setupName(), "My setup");
    EXPECT_TRUE(model.guide().onboarding().isPresented());
    EXPECT_EQ(model.guide().onboarding().step(), OnboardingStep::welcome);
    EXPECT_TRUE(model.preferences().showRestoreAnimation());
    EXPECT_TRUE(model.preferences().openClosedApps());
    EXPECT_TRUE(fixture.defaults.dictionaryRepresentation().empty())
        << "reading the settings writes none of them back";
    EXPECT_TRUE(model.analytics().pending().empty()) << "no consent, no event";
    EXPECT_FALSE(std::filesystem::exists(fixture.dataFolder()))
        << "without access the start writes nothing";
}

// Runs a start on two stored texts: the setup's id in lower case, which must still match the
// setup, and a text that is no id, which gives no current setup. The file is compared as text, so
// even a rewrite that changed no more than spacing or letter case would be noticed.
TEST(ModelStartup, AStoredCurrentSetupIsReadWithoutWritingTheSettingsFileAgain) {
    const auto setup = workSetup();
    auto lowerCase = setup.id.uuidString();
    // std::tolower is defined for the values of unsigned char and EOF. A plain char may be
    // negative, which is why the lambda takes an unsigned char.
    std::ranges::transform(lowerCase, lowerCase.begin(),
                           [](unsigned char letter) { return std::tolower(letter); });
    const struct {
        std::string stored;
        std::optional<UUID> current;
    } cases[] = {
        {lowerCase, setup.id},
        // Not an id this build can read: kept for one that can, never deleted at start.
        {"work-setup", std::nullopt},
    };
    for (const auto& [stored, current] : cases) {
        ModelWorld fixture;
        fixture.oneScreenTwoDesktops();
        fixture.storeSetups({setup});
        const auto settingsFolder = fixture.folder / "settings";
        const auto settingsFile = settingsFolder / "app.wynfold.json";
        std::filesystem::create_directories(settingsFolder);
        // Written by hand, so that the exact text is known and can be compared after the start.
        const auto text = R"({"currentSetupID": {"text": ")" + stored + R"("}})";
        writeFile(settingsFile, text);
        // Points the fixture's settings at the file just written, before startModel reads them.
        // The name and the folder together have to lead to settingsFile: "app.wynfold" with
        // ".json" added.
        fixture.defaults = UserDefaults::persistent("app.wynfold", settingsFolder);
        // A settings file that failed to load would also give no current setup, and the second
        // case would then pass for the wrong reason.
        ASSERT_FALSE(fixture.defaults.loadProblem()) << *fixture.defaults.loadProblem();

        auto& model = fixture.startModel();

        EXPECT_EQ(model.library().currentSetupID(), current) << stored;
        EXPECT_EQ(readFile(settingsFile), text) << "the start wrote the settings file again";
    }
}

// The first text breaks off in the middle of the JSON. The second is valid JSON but has no id, so
// it fails when it is decoded as a setup. Both must end the same way: an empty list in memory, the
// file untouched and every attempt to write refused.
TEST(ModelStartup, AnUndecodableFileIsLeftAsItIsAndBlocksEveryWrite) {
    const std::string cases[] = {
        "[{\"name\": \"Work\"",
        "[{\"name\": \"Work\", \"savedAt\": 1, \"assignments\": []}]",
    };
    for (const auto& content : cases) {
        ModelWorld fixture;
        fixture.oneScreenTwoDesktops();
        // A window is open, so the refused save below cannot be put down to there being nothing to
        // save.
        fixture.open(ModelWorld::editorID, "Notes");
        fixture.writeData("setups.json", content);

        auto& model = fixture.startModel();
        EXPECT_TRUE(model.library().setups().empty());
        EXPECT_FALSE(model.library().setupsReadable());
        EXPECT_EQ(model.status().lastError(), unreadableSetups);

        const auto saved = model.library().saveSetup("Work");
        ASSERT_FALSE(saved);
        EXPECT_EQ(saved.error(),
                  "Saved setups could not be read. Resolve that error before saving another "
                  "setup.");
        // Two further ways that could reach the file. The list in memory is empty, so writing it
        // out, or writing the setup handed in here, would replace what the user still has on disk.
        model.library().removeSetup(UUID::random());
        EXPECT_FALSE(model.library().persistSetups({workSetup()}));
        EXPECT_EQ(readFile(fixture.setupsFile()), content);
    }
}

TEST(ModelStartup, OnlyAMissingFileIsAFirstRun) {
    // A folder where setups.json should be cannot be read, but it is not a first run: a save
    // must not replace it.
    ModelWorld fixture;
    fixture.oneScreenTwoDesktops();
    fixture.open(ModelWorld::editorID, "Notes");
    // Makes setups.json itself a folder. The file placed inside shows later whether anything
    // replaced or emptied it.
    std::filesystem::create_directories(fixture.setupsFile());
    writeFile(fixture.setupsFile() / "kept.json", "the user's");

    auto& model = fixture.startModel();
    EXPECT_FALSE(model.library().setupsReadable());
    EXPECT_EQ(model.status().lastError(), unreadableSetups);

    EXPECT_FALSE(model.library().saveSetup("Work"));
    // Both checks are needed: a folder that was deleted and made again would pass the first one
    // and fail the second.
    EXPECT_TRUE(std::filesystem::is_directory(fixture.setupsFile()));
    EXPECT_EQ(readFile(fixture.setupsFile() / "kept.json"), "the user's");
}

// Uses the callbacks while the model lives, then destroys the model and calls copies of them. A
// callback with a plain reference would then read freed memory, so each has to notice that the
// model is gone and give a fixed answer: busy, and no overlay windows.
TEST(ModelStartup, TheCallbacksOfOtherComponentsHoldTheModelWeakly) {
    ModelWorld fixture;
    fixture.oneScreenTwoDesktops();
    auto& model = fixture.startModel();
    auto& updates = model.appUpdates();

    EXPECT_TRUE(model.guide().onboarding().isPresented());
    EXPECT_TRUE(updates.workspaceIsBusy()) << "the guide is shown";
    // The first parentheses fetch the callback and the second call it.
    EXPECT_TRUE(model.engine().presentationWindowIDs()().empty());

    model.library().openSetupEditor(SetupEditorRequest{});
    updates.focusSettings();
    EXPECT_EQ(model.navigation().selectedSection(), AppSection::home)
        << "the editor keeps Settings closed";
    model.library().closeSetupEditor();
    // Leaves the settings on another section first, so the general section found below must have
    // been chosen by focusSettings.
    model.navigation().setSettingsSection(SettingsSection::help);
    updates.focusSettings();
    EXPECT_EQ(model.navigation().selectedSection(), AppSection::settings);
    EXPECT_EQ(model.navigation().settingsSection(), SettingsSection::general);

    // Copied by value, because updates and the engine are reached through the model and must not
    // be touched once it is reset.
    auto busy = updates.workspaceIsBusy;
    auto overlayWindows = model.engine().presentationWindowIDs();
    fixture.model.reset();
    EXPECT_TRUE(busy()) << "a model that is gone counts as busy";
    EXPECT_TRUE(overlayWindows().empty());
}

// A change of screens has two effects at different times: the running operation and the overlay
// stop almost at once, while the picture is read again 0.8 s after the change. The simulated clock
// lets the test look at both sides of that moment.
TEST(ModelStartup, AScreenChangeStopsTheOperationAndRefreshesShortlyAfter) {
    ModelWorld fixture;
    fixture.oneScreenTwoDesktops();
    const auto external = fixture.world.screen("External", Rect::make(1440, 0, 1920, 1080));
    auto& model = fixture.startModel();
    ASSERT_EQ(model.picture().displays().size(), 2u);

    bool stopped = false;
    auto& clock = fixture.world.clock;
    // The sleep of 60 s is far longer than this test moves the clock, 0.1 + 0.7 + 1 = 1.8 s, so
    // the operation can end early through its stop token alone. The captures of a coroutine lambda
    // live in the lambda object and not in the coroutine's frame, so restore is a named local and
    // not a temporary.
    const auto restore = [&clock](std::stop_token token) -> QCoro::Task<void> {
        co_await sleep(clock, platform::seconds(60), token);
    };
    model.operation().start(restore, [&](std::exception_ptr) { stopped = true; });
    model.restoreOverlay().begin(SavedSetup{.name = "Work"});

    fixture.world.desktop.disconnectDisplay(external);
    clock.advance(platform::seconds(0.1));
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(model.restoreOverlay().isRestoring());
    ASSERT_FALSE(model.status().activity().empty());
    EXPECT_EQ(model.status().activity().front().title, "Screen setup changed");
    EXPECT_EQ(model.status().activity().front().detail,
              "Refresh your destination before moving a window.");
    // An empty value marks a notice that is neither a success nor a failure.
    EXPECT_EQ(model.status().activity().front().succeeded, std::nullopt);
    EXPECT_EQ(model.picture().displays().size(), 2u) << "not refreshed before 0.8 s";

    // 0.1 + 0.7 = 0.8 s after the change, the moment the refresh is due.
    clock.advance(platform::seconds(0.7));
    EXPECT_EQ(model.picture().displays().size(), 1u);

    // The two changes cancel each other out, yet each adds its entry to the one from before: 1 + 2
    // = 3. Changes that follow each other closely are not merged in the activity list.
    fixture.world.desktop.connectDisplay(external);
    fixture.world.desktop.disconnectDisplay(external);
    clock.advance(platform::seconds(1));
    EXPECT_EQ(model.status().activity().size(), 3u) << "each notification notes its own change";
}

// The request prompts once and then watches for the grant on the simulated clock. The test itself
// never asks for a refresh, so the watcher alone can turn hasAccessibility to true.
TEST(ModelStartup, AskingForWindowAccessWaitsForTheGrant) {
    ModelWorld fixture;
    fixture.oneScreenTwoDesktops();
    fixture.world.desktop.setTrusted(false);
    fixture.allowAnalytics();
    auto& model = fixture.startModel();

    model.guide().requestAccessibility();
    EXPECT_TRUE(model.guide().permissionRequested());
    // The count covers the start as well, so the start itself asked for nothing even though access
    // was missing.
    EXPECT_EQ(fixture.world.desktop.trustPrompts(), 1);
    EXPECT_EQ(model.status().lastStatus(), "Allow window access.");
    EXPECT_EQ(model.guide().onboarding().permissionRequestPending(), true);

    // Five seconds of checks without a grant must neither end the watch nor report access.
    fixture.world.clock.advance(platform::seconds(5));
    EXPECT_FALSE(model.picture().hasAccessibility());
    fixture.world.desktop.setTrusted(true);
    fixture.world.clock.advance(platform::seconds(1));

    EXPECT_TRUE(model.picture().hasAccessibility());
    EXPECT_FALSE(model.guide().permissionRequested());
    EXPECT_EQ(model.status().lastStatus(), "Window access confirmed by this desktop environment.");
    EXPECT_EQ(events(model).back(), WynfoldAnalyticsEvent::permissionGranted);
    // The watcher ended with the grant: nothing checks the access every second any more.
    fixture.world.desktop.setTrusted(false);
    fixture.world.clock.advance(platform::seconds(5));
    EXPECT_TRUE(model.picture().hasAccessibility());
}

// The stored step "desktops" is repaired to save once the record is loaded, but the event still
// names the stored step. Reading the step after the repair would report a page the user had not
// left off on.
TEST(ModelStartup, AResumedGuideIsReportedOnThePageItWasStoredOn) {
    ModelWorld fixture;
    fixture.oneScreenTwoDesktops();
    fixture.storeGuide({{"step", "desktops"}});
    fixture.allowAnalytics();

    auto& model = fixture.startModel();

    EXPECT_EQ(model.guide().onboarding().step(), OnboardingStep::save) << "repaired after loading";
    // The resumed guide is queued ahead of the start event, so it is at the front.
    const auto& resumed = model.analytics().pending().front();
    EXPECT_EQ(resumed.event, WynfoldAnalyticsEvent::onboardingResumed);
    EXPECT_EQ(resumed.properties.values(), (nlohmann::json{{"step", "desktops"}}));
}

// A lone brace is JSON that breaks off. The guide starts again at its first page, and the old
// content must survive the next use of the guide under a second name.
TEST(ModelStartup, AnUnreadableGuideRecordStartsTheGuideAfreshAndKeepsTheFile) {
    ModelWorld fixture;
    fixture.oneScreenTwoDesktops();
    fixture.writeData("onboarding.json", "{");
    const auto file = fixture.dataFolder() / "onboarding.json";
    const std::string told = "The setup guide could not resume. You can start it again. Your "
                             "saved setups are unchanged.";

    auto& model = fixture.startModel();
    EXPECT_EQ(model.guide().onboardingError(), told) << "the sentence alone";
    EXPECT_EQ(model.guide().onboarding().step(), OnboardingStep::welcome);
    // The two files fail independently: a broken guide record does not block saving setups.
    EXPECT_TRUE(model.library().setupsReadable());

    // Using the guide after the failed load must not cost the user the old record. Its content is
    // looked for afterwards in onboarding.json.unreadable, and the error stays on show.
    model.guide().onboardingViewed();
    EXPECT_EQ(model.guide().onboardingError(), told);
    EXPECT_EQ(readFile(file.string() + ".unreadable"), "{") << "the unreadable file is kept";
}

} // namespace
} // namespace wynfold
