// The model's picture of the desktop after a refresh (the test move's window and destination,
// the guide's preview) and the capture of the live windows that a save writes.
#include "Support/ModelWorld.h"
#include "Support/TestAppIDs.h"
#include "WynfoldCore/Setups/BrowserProfile.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace wynfold {
namespace {

using testing::chromeID;
using testing::ModelWorld;

// Checks how the model's choices follow the desktop and what a save would make of the windows it
// knows. A test arranges the simulated desktop and starts the model, which takes the first
// picture; later changes to the desktop show in the picture and the choices after a refresh. The
// refresh's argument decides only whether the guide's preview may be renewed. Captures are built
// from the picture, which lets one test alter the picture and capture from that.
struct ModelRefresh : ::testing::Test {
    ModelWorld fixture;

    void SetUp() override { fixture.oneScreenTwoDesktops(); }
};

TEST_F(ModelRefresh, TheTestMoveKeepsItsWindowAndPicksAnotherWhenItCloses) {
    const auto notes = fixture.open(ModelWorld::editorID, "Notes");
    const auto shell = fixture.open(ModelWorld::terminalID, "Shell");
    auto& model = fixture.startModel();
    // Chosen by hand, so that the refresh has a user's choice to keep.
    model.moveTest().select(*std::ranges::find(model.picture().windows(), shell, &AppWindow::id),
                            model.picture().displays());
    model.refresh(OnboardingPreview::keep);
    EXPECT_EQ(model.moveTest().selectedWindowID(), shell);

    fixture.world.app(WynfoldModel::probeBundleID, "Wynfold Probe");
    // Opened before "Shell" closes, so the refresh must choose between "Notes" and the probe
    // window, which wins even from the other Desktop.
    const auto probe = fixture.open(WynfoldModel::probeBundleID, "Probe", 2);
    fixture.world.desktop.closeWindow(shell);
    model.refresh(OnboardingPreview::keep);
    EXPECT_EQ(model.moveTest().selectedWindowID(), probe) << "the probe window comes first";

    fixture.world.desktop.closeWindow(probe);
    model.refresh(OnboardingPreview::keep);
    // Without a probe window the choice falls back to an ordinary one, and with no window left it
    // becomes empty.
    EXPECT_EQ(model.moveTest().selectedWindowID(), notes);

    fixture.world.desktop.closeWindow(notes);
    model.refresh(OnboardingPreview::keep);
    EXPECT_FALSE(model.moveTest().selectedWindowID());
}

TEST_F(ModelRefresh, TheDestinationIsADesktopTheSelectedWindowIsNotOn) {
    fixture.open(ModelWorld::editorID, "Notes", 2);
    auto& model = fixture.startModel();
    // "Notes" is on Desktop 2, so Desktop 1 is the only one it could go to.
    EXPECT_EQ(model.moveTest().destinationID(), fixture.world.desktopID(0, 1));

    // This is the window's own Desktop. The rule of avoiding it applies when the model picks, not
    // to a destination already set that still exists.
    model.moveTest().setDestinationID(fixture.world.desktopID(0, 2));
    model.refresh(OnboardingPreview::keep);
    EXPECT_EQ(model.moveTest().destinationID(), fixture.world.desktopID(0, 2))
        << "a connected one is kept";

    // No Desktop has this ID, so the refresh drops it and picks again, which gives Desktop 1 as at
    // the start.
    model.moveTest().setDestinationID(9999);
    model.refresh(OnboardingPreview::keep);
    EXPECT_EQ(model.moveTest().destinationID(), fixture.world.desktopID(0, 1));
}

TEST_F(ModelRefresh, WithOnlyTheWindowsOwnDesktopThereIsNoDestination) {
    // A world of its own, because SetUp has already given the fixture's screen two Desktops.
    ModelWorld single;
    single.world.screen("Built-in Display", Rect::make(0, 0, 1440, 900), 1,
                        platform::simulated::ScreenKind::builtIn);
    single.world.app(ModelWorld::editorID, "Editor");
    single.open(ModelWorld::editorID, "Notes");
    auto& model = single.startModel();
    EXPECT_TRUE(model.moveTest().selectedWindowID());
    // The window is still selected; only the destination stays empty, as the one Desktop is where
    // the window already is.
    EXPECT_FALSE(model.moveTest().destinationID());
}

TEST_F(ModelRefresh, AWindowOnSeveralSpacesIsJudgedByItsFirstSpace) {
    const auto everywhere = fixture.world.window(
        ModelWorld::editorID,
        {.title = "Sticky", .configure = [&](auto& window) {
             // Desktop 2 is listed first, so the window counts as being there and Desktop 1 is
             // free as a destination. Judged by its last space the answer would be Desktop 2, and
             // judged by both there would be none.
             window.spaces = {fixture.world.desktopID(0, 2), fixture.world.desktopID(0, 1)};
         }});
    auto& model = fixture.startModel();
    ASSERT_EQ(model.moveTest().selectedWindowID(), everywhere);
    EXPECT_EQ(model.moveTest().destinationID(), fixture.world.desktopID(0, 1));
}

TEST_F(ModelRefresh, ACaptureSavesEveryPlaceableWindowWithItsPlace) {
    const auto frame = Rect::make(120, 80, 640, 480);
    // The title has spaces around it, which the capture takes off: "  Notes  " is saved as
    // "Notes".
    const auto notes = fixture.open(ModelWorld::editorID, "  Notes  ", 2, frame);
    // Brings up the Desktop "Notes" is on, so that the model's first picture is taken with the
    // window showing.
    fixture.world.desktop.showSpace(fixture.world.desktopID(0, 2));
    auto& model = fixture.startModel();

    const auto capture = model.captureSetup();

    ASSERT_EQ(capture.assignments.size(), 1u);
    const auto& saved = capture.assignments.front();
    const auto& window = model.picture().windows().front();
    const auto& display = model.picture().displays().front();
    EXPECT_EQ(saved.id, notes);
    EXPECT_EQ(saved.pid, window.pid);
    EXPECT_EQ(saved.bundleID, ModelWorld::editorID);
    EXPECT_EQ(saved.appName, "Editor");
    EXPECT_EQ(saved.launchDate, window.launchDate);
    EXPECT_EQ(saved.displayID, display.id);
    // Desktop numbers count from 1 and the display's list from 0, so index 2 belongs to
    // desktops[1] below.
    EXPECT_EQ(saved.desktopIndex, 2);
    EXPECT_EQ(saved.desktopID, fixture.world.desktopID(0, 2));
    EXPECT_EQ(saved.desktopUUID, display.desktops[1].uuid);
    EXPECT_EQ(saved.desktopSessionID, display.sessionID);
    EXPECT_EQ(saved.windowSize, frame.size);
    // The frame is saved together with the usable area of its screen at that time, so the place
    // can be read relative to the screen.
    EXPECT_EQ(saved.windowPlacement,
              (SavedWindowPlacement{.frame = frame, .usableFrame = display.usableFrame}));
    EXPECT_EQ(saved.windowTitle, "Notes");
    EXPECT_EQ(saved.windowIdentity, window.identity);
    // A fresh capture has not been matched to a window by any restore yet.
    EXPECT_FALSE(saved.lastMatchedWindow);
    EXPECT_TRUE(capture.omittedApps.empty());
}

TEST_F(ModelRefresh, ACaptureNamesTheAppsOfWindowsItCannotSave) {
    fixture.world.app("org.example.Mail", "Mail",
                      [](auto& app) { app.windowListError = platform::AXError::cannotComplete; });
    fixture.world.app("org.example.Atlas", "Atlas",
                      [](auto& app) { app.windowListError = platform::AXError::cannotComplete; });
    // "Mail" is opened before "Atlas", yet the capture lists Atlas first: the saved windows follow
    // the app names (Atlas, Google Chrome, Mail), not the order of opening.
    const auto mail = fixture.open("org.example.Mail", "Inbox");
    const auto atlas = fixture.open("org.example.Atlas", "Map");
    fixture.world.app(chromeID, "Google Chrome");
    fixture.world.app(WynfoldModel::probeBundleID, "Wynfold Probe");
    const auto first = fixture.open(chromeID, "One");
    const auto second = fixture.open(chromeID, "Two");
    const auto confirmed = fixture.open(chromeID, "Three");
    fixture.open(WynfoldModel::probeBundleID, "Probe");
    // A window on two Desktops has no single place to save, so its app, Terminal, ends up among
    // the omitted ones.
    fixture.world.window(
        ModelWorld::terminalID,
        {.title = "Sticky", .configure = [&](auto& w) {
             w.spaces = {fixture.world.desktopID(0, 1), fixture.world.desktopID(0, 2)};
         }});
    auto& model = fixture.startModel();
    // Only the third browser window keeps the engine's standard verdict: a verdict holds for one
    // launch of the app, and the picture shows the first two as windows of another launch.
    auto pictured = model.picture().windows();
    for (auto& window : pictured)
        if (window.id == first || window.id == second)
            window.launchDate = Date::distantPast();
    // Puts the altered copy in place of the windows read at the start. A refresh after this would
    // read the desktop again and undo the change, so the capture follows directly.
    model.picture().readWindows({.windows = pictured});

    const auto capture = model.captureSetup();

    std::vector<std::uint32_t> saved;
    for (const auto& assignment : capture.assignments)
        saved.push_back(assignment.id);
    // The unreadable apps' windows are still listed by the window server and placed; the
    // probe window and the browser windows without a standard verdict are not saved.
    EXPECT_EQ(saved, (std::vector<std::uint32_t>{atlas, confirmed, mail}));
    // The two unreadable apps come first, although their windows were saved. After them stands one
    // name for each window left out, so Google Chrome appears twice. The probe is left out without
    // being named.
    EXPECT_EQ(capture.omittedApps, (std::vector<std::string>{"Atlas", "Mail", "Google Chrome",
                                                             "Google Chrome", "Terminal"}));
}

TEST_F(ModelRefresh, TheGuidePreviewIsRenewedOnlyOnItsSavePage) {
    fixture.open(ModelWorld::editorID, "Notes");
    // Stored before the start, because the model takes up the guide's saved progress as it starts.
    fixture.storeGuide({{"step", "save"}});
    auto& model = fixture.startModel();
    ASSERT_TRUE(model.guide().onboardingCapture()) << "the first refresh captured the preview";
    EXPECT_EQ(model.guide().onboardingCapture()->assignments.size(), 1u);

    // A second window makes a renewal visible: the old preview has one assignment, a new one would
    // have two.
    fixture.open(ModelWorld::terminalID, "Shell");
    // The refresh asks for a renewal here, so only the running work can hold it back. The next one
    // runs idle but asks to keep, and the third meets both conditions.
    model.status().beginWork();
    model.refresh(OnboardingPreview::renew);
    EXPECT_EQ(model.guide().onboardingCapture()->assignments.size(), 1u) << "never while busy";
    model.status().endWork();
    model.refresh(OnboardingPreview::keep);
    EXPECT_EQ(model.guide().onboardingCapture()->assignments.size(), 1u) << "only when asked";
    model.refresh(OnboardingPreview::renew);
    EXPECT_EQ(model.guide().onboardingCapture()->assignments.size(), 2u);

    // On the save page a renewal without access removes the old preview instead of leaving it
    // there.
    fixture.world.desktop.setTrusted(false);
    model.refresh(OnboardingPreview::renew);
    EXPECT_FALSE(model.guide().onboardingCapture()) << "no preview without window access";
}

TEST_F(ModelRefresh, AwayFromItsSavePageTheGuidePreviewStays) {
    fixture.storeGuide({{"step", "access"}});
    auto& model = fixture.startModel();
    // Set by hand, since on this page a refresh does not capture one. Losing access and asking for
    // a renewal, the same steps that cleared the preview on the save page, must not touch it here.
    model.guide().renewPreview(SetupCapture{.omittedApps = {"Mail"}});
    fixture.world.desktop.setTrusted(false);
    model.refresh(OnboardingPreview::renew);
    EXPECT_TRUE(model.guide().onboardingCapture());
}

TEST_F(ModelRefresh, AnUnreadableWindowListLeavesNoWindows) {
    fixture.open(ModelWorld::editorID, "Notes");
    auto& model = fixture.startModel();
    // A list that cannot be read counts as empty: the windows of the last picture are not kept,
    // and the selection goes with them.
    fixture.world.desktop.setWindowListReadable(false);
    model.refresh(OnboardingPreview::keep);
    EXPECT_TRUE(model.picture().windows().empty());
    EXPECT_FALSE(model.moveTest().selectedWindowID());
}

TEST(ModelDesktopCount, DesktopsTheScreensShareCountOnceWhereverTheyAreCounted) {
    // Two screens with three Desktops each: three workspaces where the screens share them.
    for (const bool shared : {false, true}) {
        // A new world for each pass, with the sharing set before the model starts and counts.
        ModelWorld fixture;
        fixture.world.screen("Left", Rect::make(0, 0, 1440, 900), 3,
                             platform::simulated::ScreenKind::builtIn);
        fixture.world.screen("Right", Rect::make(1440, 0, 1920, 1080), 3);
        fixture.world.desktop.setDesktopChangesApplyToEveryScreen(shared);
        auto& model = fixture.startModel();

        // Separate Desktops add up, 3 + 3 = 6; shared ones count once, 3.
        const std::int64_t expected = shared ? 3 : 6;
        EXPECT_EQ(model.picture().desktopCount(), expected) << shared;
        model.guide().deferOnboarding();
        model.feedback().show(std::nullopt);
        const auto& diagnostics = model.feedback().feedbackDraft().diagnostics;
        ASSERT_TRUE(diagnostics);
        // The feedback form's diagnostics must give the same number as the picture, so both have
        // to follow the sharing rule.
        EXPECT_NE(diagnostics->text.find("Desktops: " + std::to_string(expected)),
                  std::string::npos)
            << diagnostics->text;
    }
}

} // namespace
} // namespace wynfold
