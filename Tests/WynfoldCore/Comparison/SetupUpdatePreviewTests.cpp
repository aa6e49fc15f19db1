// The preview of an update, app by app, and the check that a fresh capture still has the
// previewed layout.
#include "WynfoldCore/Comparison/SetupUpdatePreview.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

// Makes previews from saved and captured window lists and checks what they report for each app:
// windows added and removed, kinds of layout change, name, order and texts. The helpers edit one
// standard window, so a case shows only its difference. A window that keeps its number, process
// and launch is compared with its own saved counterpart; relaunched breaks that link, and the
// app's windows are then compared as a group. The last test holds a fresh capture against the
// previewed one through hasSameLayout.
const Rect screenA = Rect::make(0, 25, 1440, 875);
// The usable areas start at different heights, y = 25 and y = 0, and differ in size, so a move
// between the screens has to convert the place and not just add 1440.
const Rect screenB = Rect::make(1440, 0, 1920, 1055);

// A window of `app` on Desktop 1 of screen A at (100, 125), 800 × 600.
SavedAssignment window(std::uint32_t id, const std::string& app = "Editor") {
    // Desktop UUID and session are left unset, so Desktops are compared by index until a case adds
    // both. The size is held twice, on its own and inside the placement's frame, and changing one
    // does not change the other.
    return SavedAssignment{
        .id = id,
        .pid = 500,
        .bundleID = "org.example." + app,
        .appName = app,
        .launchDate = Date{1000},
        .displayID = "SCREEN-A",
        .desktopIndex = 1,
        .windowSize = Size{800, 600},
        .windowPlacement =
            SavedWindowPlacement{.frame = Rect::make(100, 125, 800, 600), .usableFrame = screenA},
    };
}

// Takes the window by value, so the caller's own stays as it was. The change may be a lambda or a
// function such as moveToScreenB.
SavedAssignment with(SavedAssignment window, auto change) {
    change(window);
    return window;
}

// The same window after its app was quit and reopened: new number, process and launch.
SavedAssignment relaunched(SavedAssignment window, std::uint32_t newID) {
    // All three marks of identity change, so the window can no longer be recognised. The bundle id
    // stays, which keeps it in the same app.
    window.id = newID;
    window.pid += 1000;
    window.launchDate = Date{5000};
    return window;
}

// Needs a window with a placement. The usable area stays where it is, so the window's offset from
// its corner changes by the same amount.
void moveBy(SavedAssignment& window, double dx, double dy) {
    window.windowPlacement->frame.origin.x += dx;
    window.windowPlacement->frame.origin.y += dy;
}

// Moves the window to screen B, keeping its offset from the usable area's corner.
void moveToScreenB(SavedAssignment& window) {
    // Has to be read before the placement is overwritten below. For the standard window it is (100
    // − 0, 125 − 25) = (100, 100), which puts the new origin at (1540, 100).
    const Point offset{window.windowPlacement->frame.minX() - screenA.minX(),
                       window.windowPlacement->frame.minY() - screenA.minY()};
    window.displayID = "SCREEN-B";
    window.windowPlacement->usableFrame = screenB;
    window.windowPlacement->frame.origin = {screenB.minX() + offset.x, screenB.minY() + offset.y};
}

SetupUpdatePreview preview(std::vector<SavedAssignment> saved,
                           std::vector<SavedAssignment> captured,
                           std::vector<std::string> omittedApps = {}) {
    // Apps left out belong to the capture only; the saved setup has no such list here. Naming the
    // locale keeps the order of apps from depending on the machine's settings.
    return SetupUpdatePreview::make(
        SavedSetup{.name = "Work", .assignments = std::move(saved)},
        SetupCapture{.assignments = std::move(captured), .omittedApps = std::move(omittedApps)},
        LocalizedStandardOrder("en_US"));
}

using Kinds = std::vector<std::string>;

// The layout kinds the preview reports for the only app; none when the app has no change.
Kinds kinds(const SetupUpdatePreview& result) {
    // Returns early because front() on an empty list is undefined.
    if (result.apps.empty())
        return {};
    // ASSERT cannot be used here, since it needs a function that returns void. With several apps
    // the check fails and the first one's kinds are still returned.
    EXPECT_EQ(result.apps.size(), 1u);
    return result.apps.front().layoutChanges;
}

TEST(SetupUpdatePreview, UnchangedLayoutsGiveNoApps) {
    const std::vector<SavedAssignment> setup{window(1), window(2, "Mail")};
    const auto same = preview(setup, setup, {"Music"});
    EXPECT_TRUE(same.apps.empty());
    EXPECT_EQ(same.summary(), "The window layout matches this setup.");
    // An app without changes is not listed, but its windows still count, and the app left out is
    // still passed on below.
    EXPECT_EQ(same.windowCount, 2);
    EXPECT_EQ(same.omittedApps, (std::vector<std::string>{"Music"}));

    // Titles and remembered identities play no part.
    auto retitled = with(window(1), [](auto& w) { w.windowTitle = "Notes.txt"; });
    EXPECT_TRUE(preview({window(1)}, {retitled}).apps.empty());

    // A relaunched app's windows get new numbers but stay where they were.
    EXPECT_TRUE(preview(setup, {relaunched(window(1), 71), relaunched(window(2, "Mail"), 72)})
                    .apps.empty());
}

TEST(SetupUpdatePreview, KindsOfAnIdentifiedWindow) {
    struct KindCase {
        const char* name;
        SavedAssignment saved;
        SavedAssignment captured;
        Kinds expected;
    };
    const KindCase cases[] = {
        {"moved 4 points", window(1), with(window(1), [](auto& w) { moveBy(w, 4, -4); }), {}},
        {"moved 5 points right",
         window(1),
         with(window(1), [](auto& w) { moveBy(w, 5, 0); }),
         {"Position"}},
        {"same place on another screen", window(1), with(window(1), moveToScreenB), {"Screen"}},
        {"another place on another screen",
         window(1),
         with(window(1),
              [](auto& w) {
                  // The move keeps the offset at (100, 100) and the next line makes it (100, 140).
                  // That is 40 points off, so the position is reported beside the screen.
                  moveToScreenB(w);
                  moveBy(w, 0, 40);
              }),
         {"Screen", "Position"}},
        {"same place after the usable area moved",
         window(1),
         with(window(1),
              [](auto& w) {
                  // Usable area and window shift by the same 80 points, so the offset from the
                  // corner stays 100. Places are compared by that offset and not by screen
                  // coordinates.
                  w.windowPlacement->usableFrame.origin.x += 80;
                  moveBy(w, 80, 0);
              }),
         {}},
        {"resized by 4 points",
         window(1),
         with(window(1),
              [](auto& w) {
                  // Only the separate size changes, by 4 points each way, which is still within
                  // the tolerance. The next case goes to 5 in height alone and is reported.
                  w.windowSize = Size{804, 596};
              }),
         {}},
        {"resized by 5 points",
         window(1),
         with(window(1),
              [](auto& w) {
                  w.windowSize = Size{800, 605};
              }),
         {"Size"}},
        {"a size where none was saved",
         with(window(1), [](auto& w) { w.windowSize.reset(); }),
         window(1),
         {"Size"}},
        {"a placement where none was saved",
         with(window(1), [](auto& w) { w.windowPlacement.reset(); }),
         window(1),
         {"Position"}},
        {"another Desktop index",
         window(1),
         with(window(1), [](auto& w) { w.desktopIndex = 2; }),
         {"Desktop"}},
        // Without a shared session the UUIDs cannot be trusted, so only the index counts.
        {"another UUID, no session",
         with(window(1), [](auto& w) { w.desktopUUID = "D-1"; }),
         with(window(1), [](auto& w) { w.desktopUUID = "D-2"; }),
         {}},
        {"another UUID, same session",
         with(window(1),
              [](auto& w) {
                  // Both sides carry session S, which makes the UUIDs comparable. D-1 and D-2 then
                  // count as different Desktops although the index is 1 on both sides.
                  w.desktopUUID = "D-1";
                  w.desktopSessionID = "S";
              }),
         with(window(1),
              [](auto& w) {
                  w.desktopUUID = "D-2";
                  w.desktopSessionID = "S";
              }),
         {"Desktop"}},
        {"same UUID at another index, same session",
         with(window(1),
              [](auto& w) {
                  w.desktopUUID = "D-1";
                  w.desktopSessionID = "S";
              }),
         with(window(1),
              [](auto& w) {
                  w.desktopUUID = "D-1";
                  w.desktopSessionID = "S";
                  // The index goes from 1 to 3, but within one session the equal UUID outweighs
                  // it: the Desktop was only reordered.
                  w.desktopIndex = 3;
              }),
         {}},
        {"another browser profile",
         with(window(1),
              [](auto& w) {
                  // The outer braces make the optional and the inner ones the profile, folder
                  // first and then display name.
                  w.windowIdentity = SavedWindowIdentity{.browserProfile = {{"Default", "Me"}}};
              }),
         with(window(1),
              [](auto& w) {
                  w.windowIdentity = SavedWindowIdentity{.browserProfile = {{"Profile 1", "Me"}}};
              }),
         {"Profile"}},
        {"a renamed browser profile",
         with(window(1),
              [](auto& w) {
                  w.windowIdentity = SavedWindowIdentity{.browserProfile = {{"Default", "Me"}}};
              }),
         with(window(1),
              [](auto& w) {
                  // The folder is still Default, so this is the same profile under a new name.
                  w.windowIdentity = SavedWindowIdentity{.browserProfile = {{"Default", "Work"}}};
              }),
         {}},
        {"found through the last restore's window",
         with(window(1),
              [](auto& w) {
                  // The captured window below has number 88, not 1, but agrees with this
                  // remembered window in number, process, bundle id and launch. That links the
                  // pair, and its new Desktop index is then reported.
                  w.lastMatchedWindow = RestoreWindow{
                      .id = 88, .pid = 900, .bundleID = w.bundleID, .launchDate = Date{7}};
              }),
         with(window(88),
              [](auto& w) {
                  w.pid = 900;
                  w.launchDate = Date{7};
                  w.desktopIndex = 2;
              }),
         {"Desktop"}},
    };
    // Each case has one saved and one captured window of the same app, so kinds() meets one app at
    // most.
    for (const auto& kindCase : cases)
        EXPECT_EQ(kinds(preview({kindCase.saved}, {kindCase.captured})), kindCase.expected)
            << kindCase.name;
}

TEST(SetupUpdatePreview, WindowsWithNewNumbersAreComparedAsAWhole) {
    auto left = window(1);
    // The left window is on screen A at offset (100, 100), 800 × 600; the right one is on screen B
    // at offset (400, 100), 1000 × 700. They differ in screen, position and size, so a swap can be
    // noticed in each.
    auto right = with(window(2), [](auto& w) {
        moveToScreenB(w);
        moveBy(w, 300, 0);
        w.windowSize = Size{1000, 700};
    });

    // Both windows swapped in every respect: nothing changed.
    EXPECT_TRUE(preview({left, right}, {relaunched(right, 71), relaunched(left, 72)}).apps.empty());

    // Only the screens exchanged, each window keeping its offset and size. Each kind alone can
    // be paired, all kinds at once cannot.
    auto leftOnB = relaunched(left, 71);
    moveToScreenB(leftOnB);
    auto rightOnA = relaunched(right, 72);
    rightOnA.displayID = "SCREEN-A";
    rightOnA.windowPlacement->usableFrame = screenA;
    // Gives the right window the offset it had on screen B, 300 + 100 = 400 across and 100 down,
    // so only its screen changes.
    rightOnA.windowPlacement->frame.origin = {screenA.minX() + 300 + 100, screenA.minY() + 100};
    // Taken one at a time, screens, offsets and sizes still agree on both sides. Yet no captured
    // window has the left one's screen, offset and size together, which is what "Arrangement"
    // reports.
    EXPECT_EQ(kinds(preview({left, right}, {leftOnB, rightOnA})), Kinds{"Arrangement"});

    // One of two windows moved: "Position" alone, not "Arrangement".
    auto moved = relaunched(right, 72);
    // The right window's offset goes from 100 to 150 down, which no saved window has. Positions
    // alone cannot be paired any more, so that kind is named itself.
    moveBy(moved, 0, 50);
    EXPECT_EQ(kinds(preview({left, right}, {relaunched(left, 71), moved})), Kinds{"Position"});
}

TEST(SetupUpdatePreview, AddedAndRemovedWindows) {
    // Two identified windows unchanged, one more captured.
    const auto grown = preview({window(1), window(2)}, {window(1), window(2), window(3)});
    // ASSERT stops the test here, because the lines below would read past the end of an empty
    // list.
    ASSERT_EQ(grown.apps.size(), 1u);
    EXPECT_EQ(grown.apps[0].added, 1);
    EXPECT_EQ(grown.apps[0].removed, 0);
    EXPECT_TRUE(grown.apps[0].layoutChanges.empty());
    EXPECT_EQ(grown.apps[0].details(), "1 window added");

    // Unidentified windows of different counts never report layout kinds…
    auto elsewhere = relaunched(window(1), 71);
    // The captured window is on another screen, but it could be either of the two saved ones, so
    // no kind is reported and only the count speaks.
    moveToScreenB(elsewhere);
    const auto shrunk = preview({window(1), window(2)}, {elsewhere});
    ASSERT_EQ(shrunk.apps.size(), 1u);
    EXPECT_EQ(shrunk.apps[0].removed, 1);
    EXPECT_TRUE(shrunk.apps[0].layoutChanges.empty());

    // …but an identified pair still does.
    auto identifiedMoved = with(window(1), [](auto& w) { moveBy(w, 9, 0); });
    // Number, process and launch still tie window 1 to its saved self, so its 9 points are
    // reported although the counts are 1 and 2.
    EXPECT_EQ(kinds(preview({window(1)}, {identifiedMoved, window(2)})), Kinds{"Position"});
}

TEST(SetupUpdatePreview, AppsFoundOnOneSideOnly) {
    // Number 5 comes before number 6 among the captured mail windows, and its name is the one
    // expected for the app. The shared bundle id keeps the two names in one entry.
    auto newMail = with(window(5, "Mail"), [](auto& w) { w.appName = "Mail (new)"; });
    const auto result = preview({window(1), window(2), window(3, "Notes")},
                                {window(1), window(2), newMail, window(6, "Mail")});
    // The two editor windows are unchanged, so their app is not listed; Mail is new and Notes is
    // gone.
    ASSERT_EQ(result.apps.size(), 2u);
    EXPECT_EQ(result.apps[0].id, "org.example.Mail");
    EXPECT_EQ(result.apps[0].name, "Mail (new)");
    EXPECT_EQ(result.apps[0].added, 2);
    EXPECT_EQ(result.apps[1].name, "Notes");
    EXPECT_EQ(result.apps[1].removed, 1);
    EXPECT_EQ(result.summary(), "2 apps will be updated");
    // Counts the captured windows, two editors and two mail windows, and not the three saved ones.
    EXPECT_EQ(result.windowCount, 4);
}

TEST(SetupUpdatePreview, AppsWithoutBundleIDFormOneApp) {
    // Windows without an app id are one app here, whatever their processes, unlike the
    // comparison and the grouping, which key them by process.
    auto first = with(window(1), [](auto& w) {
        w.bundleID = "";
        w.appName = "Tool";
        w.pid = 412;
    });
    // Name and process both differ from the first window's, yet the empty id they share makes this
    // one more window of the app called "Tool".
    auto second = with(window(2), [](auto& w) {
        w.bundleID = "";
        w.appName = "Other";
        w.pid = 977;
    });
    const auto result = preview({first}, {first, second});
    ASSERT_EQ(result.apps.size(), 1u);
    EXPECT_EQ(result.apps[0].id, "");
    EXPECT_EQ(result.apps[0].name, "Tool");
    EXPECT_EQ(result.apps[0].added, 1);
}

TEST(SetupUpdatePreview, AppsSortedByNameAsPeopleExpect) {
    std::vector<SavedAssignment> captured;
    std::uint32_t id = 1;
    // The numbers rise with each window, so no two captured windows share one.
    for (const char* app : {"Zed", "App 10", "alpha", "App 2"})
        captured.push_back(window(id++, app));
    std::vector<std::string> names;
    // Looping over a member of the temporary preview keeps the whole preview alive until the loop
    // ends.
    for (const auto& app : preview({}, captured).apps)
        names.push_back(app.name);
    // Plain string order would give App 10, App 2, Zed, alpha. The expected order ignores case and
    // compares 2 and 10 as numbers.
    EXPECT_EQ(names, (std::vector<std::string>{"alpha", "App 2", "App 10", "Zed"}));
}

TEST(SetupUpdatePreview, Texts) {
    using Change = SetupUpdatePreview::AppChange;
    // Parts come in the order added, removed, layout kinds. A count of 0 is left out, and a count
    // of 1 takes the singular.
    const std::pair<Change, const char*> details[] = {
        {Change{.added = 2, .removed = 1, .layoutChanges = {"Position"}},
         "2 windows added · 1 window removed · Position"},
        {Change{.added = 1}, "1 window added"},
        {Change{.removed = 3}, "3 windows removed"},
        {Change{.layoutChanges = {"Screen", "Size"}}, "Screen · Size"},
    };
    for (const auto& [change, text] : details)
        EXPECT_EQ(change.details(), text);

    // Entries without any change are enough, as the summary depends on the number of apps and not
    // on what they hold.
    const SetupUpdatePreview oneApp{.apps = {Change{}}};
    const SetupUpdatePreview twoApps{.apps = {Change{}, Change{}}};
    EXPECT_EQ(oneApp.summary(), "1 app will be updated");
    EXPECT_EQ(twoApps.summary(), "2 apps will be updated");
}

TEST(SetupCaptureLayout, FreshCaptureMustKeepThePreviewedLayout) {
    const SetupCapture previewed{.assignments = {window(1), window(2, "Mail")},
                                 .omittedApps = {"Music"}};
    auto fresh = [&](auto change) {
        // Edits a copy, so the previewed capture stays the same for all cases.
        SetupCapture capture = previewed;
        change(capture);
        return capture;
    };
    struct LayoutCase {
        const char* name;
        SetupCapture capture;
        bool same;
    };
    // Windows are held against each other by number here: window 3 stands exactly where window 2
    // stood, and the layout still differs, while the preview accepts relaunched windows in the old
    // places. In the Dock case the usable height drops from 875 to 815 with the window itself
    // untouched.
    const LayoutCase cases[] = {
        {"unchanged", previewed, true},
        {"retitled", fresh([](auto& c) { c.assignments[1].windowTitle = "Inbox"; }), true},
        {"moved 4 points", fresh([](auto& c) { moveBy(c.assignments[0], 4, 4); }), true},
        {"moved 5 points", fresh([](auto& c) { moveBy(c.assignments[0], 5, 0); }), false},
        {"another Desktop", fresh([](auto& c) { c.assignments[0].desktopIndex = 2; }), false},
        {"another app left out", fresh([](auto& c) { c.omittedApps = {"Photos"}; }), false},
        {"a window fewer", fresh([](auto& c) { c.assignments.pop_back(); }), false},
        {"a window closed and another opened",
         fresh([](auto& c) { c.assignments[1] = window(3, "Mail"); }), false},
        // The window keeps its offset but the usable area it is measured from grew.
        {"the Dock grew",
         fresh([](auto& c) { c.assignments[0].windowPlacement->usableFrame.size.height -= 60; }),
         false},
    };
    for (const auto& layoutCase : cases)
        EXPECT_EQ(layoutCase.capture.hasSameLayout(previewed), layoutCase.same) << layoutCase.name;
}

} // namespace
} // namespace wynfold
