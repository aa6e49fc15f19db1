// The verdict on whether the live desktop still looks like a setup, and its smoothing over time.
#include "WynfoldCore/Comparison/SetupChangeTracker.h"
#include "WynfoldCore/Comparison/SetupComparison.h"

#include <gtest/gtest.h>
#include <limits>

namespace wynfold {
namespace {

// Compares a saved setup with a live desktop and checks the verdict, then feeds verdicts to a
// tracker that smooths them over time. The worlds start from the one inPlace builds, which
// matches, and changing edits it, so a case's verdict comes from the few fields it touches. Saved
// and live windows share process and launch date, so a saved window is recognised by its number
// until a test gives the live one another number. The tracker test needs no world and hands over
// its verdicts directly.
const Rect screenFrame = Rect::make(0, 0, 1440, 900);
// The usable area starts 25 points below the screen's top and reaches its bottom edge: 25 + 875 =
// 900.
const Rect usableFrame = Rect::make(0, 25, 1440, 875);
const Rect editorFrame = Rect::make(100, 125, 800, 600);

// A window of `app` saved on the Desktop with Desktop id `desktop` of the one screen, in the
// same Desktop-service session as the live screen, with its size and placement.
SavedAssignment saved(std::uint32_t id, const std::string& app = "Editor",
                      std::uint64_t desktop = 101, Rect frame = editorFrame) {
    // The index follows from the id: 101 gives 1 and any other id gives 2, so a case that needs a
    // third Desktop must set the index itself. The size repeats the frame's size, so resetting
    // only the placement still leaves a size to compare.
    return SavedAssignment{
        .id = id,
        .pid = 500,
        .bundleID = "org.example." + app,
        .appName = app,
        .launchDate = Date{1000},
        .displayID = "SCREEN-A",
        .desktopIndex = desktop == 101 ? 1 : 2,
        .desktopID = desktop,
        .desktopSessionID = "S1",
        .windowSize = frame.size,
        .windowPlacement = SavedWindowPlacement{.frame = frame, .usableFrame = usableFrame},
    };
}

// The live window `id` of `app`, in the same app launch as the saved windows.
SetupComparisonWindow live(std::uint32_t id, const std::string& app = "Editor",
                           std::uint64_t desktop = 101, Rect frame = editorFrame) {
    // Process 500 is the same for every app here, so apps are told apart by bundle id and not by
    // process. The list of spaces holds one Desktop; a case that needs several or none replaces it
    // afterwards.
    return SetupComparisonWindow{
        .identity =
            RestoreWindow{
                .id = id, .pid = 500, .bundleID = "org.example." + app, .launchDate = Date{1000}},
        .spaces = {desktop},
        .frame = frame,
    };
}

// Holds the three inputs of one evaluation by value, so editing one world leaves the others as
// they were.
struct World {
    SavedSetup setup;
    std::vector<SetupComparisonWindow> windows;
    std::vector<SetupComparisonScreen> screens;

    // Evaluates afresh on each call, so a test may edit the world between two verdicts.
    SetupComparison verdict() const { return evaluateSetupComparison(setup, windows, screens); }
};

// Two saved windows, an editor on Desktop 1 and mail on Desktop 2, both live where they were
// saved, on one screen with two Desktops.
World inPlace() {
    // One frame serves both the saved and the live mail window, so they agree exactly. Its right
    // edge, 600 + 700 = 1300, and its bottom edge, 300 + 500 = 800, stay inside the usable area.
    const Rect mailFrame = Rect::make(600, 300, 700, 500);
    return World{
        .setup = SavedSetup{.name = "Work",
                            .assignments = {saved(1), saved(2, "Mail", 102, mailFrame)},
                            .screens = std::vector<SavedScreen>{{"SCREEN-A", "Built-in", true}}},
        .windows = {live(1), live(2, "Mail", 102, mailFrame)},
        .screens = {SetupComparisonScreen{.screen = {"SCREEN-A", "Built-in", true},
                                          .frame = screenFrame,
                                          .usableFrame = usableFrame,
                                          .desktops = {101, 102},
                                          .sessionID = "S1"}},
    };
}

World changing(auto change) {
    // A fresh world for each call, so that no edit leaks from one case into the next.
    World world = inPlace();
    change(world);
    return world;
}

struct VerdictCase {
    const char* name;
    World world;
    SetupComparison verdict;
};

void expectVerdicts(const std::vector<VerdictCase>& cases) {
    // EXPECT lets the remaining cases run after a failure, and the name tells which one failed, as
    // they all share this line.
    for (const auto& verdictCase : cases)
        EXPECT_EQ(verdictCase.world.verdict(), verdictCase.verdict) << verdictCase.name;
}

// Comparisons such as "more than 4 points off" are false for NaN, so a tolerance check alone could
// take such a frame for one in place. The cases below require unavailable instead.
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

TEST(SetupComparison, ReadingsThatAllowNoJudgement) {
    using enum SetupComparison;
    expectVerdicts({
        {"no screens", changing([](World& w) { w.screens.clear(); }), unavailable},
        {"no Desktops", changing([](World& w) { w.screens[0].desktops.clear(); }), unavailable},
        {"two screens with one id", changing([](World& w) {
             // The copy keeps the id SCREEN-A but gets a Desktop of its own, 201, on the next
             // line, so the id is the only clash. Pushing back an element of the same vector is
             // allowed even when the vector has to grow.
             w.screens.push_back(w.screens[0]);
             w.screens[1].desktops = {201};
         }),
         unavailable},
        {"two live windows with one number, of apps the setup does not hold",
         changing([](World& w) {
             // One extra Music window alone gives changed, as a later case shows, so here the
             // repeated number 9 has to win over that verdict.
             w.windows.push_back(live(9, "Music"));
             w.windows.push_back(live(9, "Photos"));
         }),
         unavailable},
        {"two saved windows with one number",
         changing([](World& w) { w.setup.assignments[1].id = 1; }), unavailable},
        {"a usable frame of no height",
         changing([](World& w) { w.screens[0].usableFrame.size.height = 0; }), unavailable},
        {"a live window of width 0, even one that takes no part", changing([](World& w) {
             // With no Desktop in its list the window could not count as extra or missing. Its
             // width of 0 still makes the whole reading unavailable.
             auto hidden = live(9, "Music");
             hidden.spaces.clear();
             hidden.frame.size.width = 0;
             w.windows.push_back(hidden);
         }),
         unavailable},
        {"a live window at a position that is not a number",
         changing([](World& w) { w.windows[0].frame.origin.x = notANumber; }), unavailable},
        {"a saved screen no connected screen takes", changing([](World& w) {
             // Two saved screens and two connected ones of unknown kinds: nothing can be
             // paired without asking the user.
             w.setup.screens.reset();
             // With the setup's own screen list gone, the assignments are what still names the
             // saved screens. Both get one unknown id here and the second is then set apart, which
             // makes two saved screens.
             for (auto& assignment : w.setup.assignments)
                 assignment.displayID = "SCREEN-OLD";
             w.setup.assignments[1].displayID = "SCREEN-OLDER";
             // Must come before the copy is made, so that both connected screens lack the flag.
             // Cleared afterwards, it would still mark the copy as built-in.
             w.screens[0].screen.isBuiltIn.reset();
             w.screens.push_back(w.screens[0]);
             // A new id, and Desktop 201 below, keep this case apart from the one with two screens
             // of one id, which is unavailable for another reason.
             w.screens[1].screen.id = "SCREEN-B";
             w.screens[1].desktops = {201};
         }),
         unavailable},
        {"a saved size of no width", changing([](World& w) {
             // The placement keeps its valid width of 800, so the size alone makes the setup
             // unusable.
             w.setup.assignments[0].windowSize = Size{0, 600};
         }),
         unavailable},
        {"a saved placement that is not a number", changing([](World& w) {
             // The arrow needs a placement to be present, which holds because saved() sets one.
             w.setup.assignments[1].windowPlacement->frame.size.width = notANumber;
         }),
         unavailable},
        {"two saved windows last restored to one live window", changing([](World& w) {
             // Both saved and both live windows become editors, so the counts agree at two each.
             // Saved window 1 then claims live window 1 through its own number, process and
             // launch, while saved window 2 claims the same one through its last match.
             for (auto& assignment : w.setup.assignments)
                 assignment.bundleID = "org.example.Editor";
             w.windows[1].identity.bundleID = "org.example.Editor";
             w.setup.assignments[1].lastMatchedWindow = w.windows[0].identity;
         }),
         unavailable},
    });
}

TEST(SetupComparison, WhatChangesTheLayout) {
    using enum SetupComparison;
    expectVerdicts({
        {"everything in place", inPlace(), matching},
        {"one more window of a saved app, on another Desktop",
         changing([](World& w) { w.windows.push_back(live(3, "Editor", 102)); }), changed},
        {"a window of an app the setup does not hold",
         changing([](World& w) { w.windows.push_back(live(3, "Music")); }), changed},
        {"a saved window closed", changing([](World& w) { w.windows.pop_back(); }), changed},
        {"a window shown on every Desktop takes no part", changing([](World& w) {
             // The list names both Desktops of the only screen. The same Music window on just one
             // Desktop gives changed, as a case above shows.
             auto everywhere = live(3, "Music");
             everywhere.spaces = {101, 102};
             w.windows.push_back(everywhere);
         }),
         matching},
        {"a window on a Desktop of no given screen takes no part",
         changing([](World& w) { w.windows.push_back(live(3, "Music", 999)); }), matching},
        {"a setup that needs one more Desktop", changing([](World& w) {
             // The screen has two Desktops, 101 and 102, so index 3 has no counterpart. The live
             // windows are left untouched.
             w.setup.assignments[1].desktopIndex = 3;
             w.setup.assignments[1].desktopID = 103;
         }),
         changed},
        {"a window on the other Desktop", changing([](World& w) { w.windows[0].spaces = {102}; }),
         changed},
        {"4 points off in x, y, width and height",
         changing([](World& w) { w.windows[0].frame = Rect::make(104, 121, 796, 604); }), matching},
        {"4.01 points off in x", changing([](World& w) { w.windows[0].frame.origin.x = 104.01; }),
         changed},
        {"4.01 points off in height",
         changing([](World& w) { w.windows[0].frame.size.height = 604.01; }), changed},
        // The screen's far edge belongs to the next screen.
        {"centre on the screen's far edge", changing([](World& w) {
             // Without placement and size no saved geometry is left, so the window's centre
             // decides whether it is on the screen.
             w.setup.assignments[0].windowPlacement.reset();
             w.setup.assignments[0].windowSize.reset();
             // The window is 800 wide, so its centre lies at 1040 + 400 = 1440, exactly the
             // screen's right edge, which counts as outside.
             w.windows[0].frame.origin.x = 1440 - 400;
         }),
         changed},
        {"centre just inside the screen", changing([](World& w) {
             w.setup.assignments[0].windowPlacement.reset();
             w.setup.assignments[0].windowSize.reset();
             // One point further left the centre is at 1039 + 400 = 1439, which is still on this
             // screen.
             w.windows[0].frame.origin.x = 1440 - 401;
         }),
         matching},
        {"neither placement nor size saved: anywhere on the right Desktop", changing([](World& w) {
             // Only the Desktop is left to compare. The new frame has its centre at (170, 140),
             // well inside the screen.
             w.setup.assignments[0].windowPlacement.reset();
             w.setup.assignments[0].windowSize.reset();
             w.windows[0].frame = Rect::make(20, 40, 300, 200);
         }),
         matching},
        {"only a size saved: the position plays no part", changing([](World& w) {
             w.setup.assignments[0].windowPlacement.reset();
             // Setting the origin leaves the size at 800 × 600, which is what the saved size asks
             // for.
             w.windows[0].frame.origin = {500, 200};
         }),
         matching},
        // The restore would have shrunk the window to the screen.
        {"a saved size larger than the screen, fitted", changing([](World& w) {
             w.setup.assignments[0].windowPlacement.reset();
             // Fitted to the usable area, 2000 × 1500 comes down to 1440 × 875, the size the live
             // window is given on the next line.
             w.setup.assignments[0].windowSize = Size{2000, 1500};
             w.windows[0].frame = usableFrame;
         }),
         matching},
        {"a saved size larger than the screen, not fitted", changing([](World& w) {
             w.setup.assignments[0].windowPlacement.reset();
             w.setup.assignments[0].windowSize = Size{2000, 1500};
             // The height equals the fitted 875, but the width of 1200 is 240 points short of
             // 1440, far beyond the 4 points allowed.
             w.windows[0].frame = Rect::make(0, 25, 1200, 875);
         }),
         changed},
    });
}

TEST(SetupComparison, PlacementSavedOnAnotherUsableFrameIsAdapted) {
    // Saved while a panel sat on the left: the window is compared with where a restore would
    // put it on today's usable area, not with its saved frame.
    const Rect savedUsable = Rect::make(80, 25, 1360, 875);
    // The window starts 180 − 80 = 100 points from the left of the old usable area and takes half
    // of its width, 680 of 1360.
    const SavedWindowPlacement placement{.frame = Rect::make(180, 125, 680, 600),
                                         .usableFrame = savedUsable};
    const Rect adapted = *placement.adapted(usableFrame);
    // If adapting left the frame unchanged, the two worlds below would be the same and could not
    // give different verdicts.
    ASSERT_NE(adapted, placement.frame);

    const auto atAdapted = changing([&](World& w) {
        w.setup.assignments[0].windowPlacement = placement;
        w.windows[0].frame = adapted;
    });
    EXPECT_EQ(atAdapted.verdict(), SetupComparison::matching);

    // The same saved placement as above, with the window left at its old frame: on today's usable
    // area that is no longer its place.
    const auto atSaved = changing([&](World& w) {
        w.setup.assignments[0].windowPlacement = placement;
        w.windows[0].frame = placement.frame;
    });
    EXPECT_EQ(atSaved.verdict(), SetupComparison::changed);
}

TEST(SetupComparison, AWindowSavedOverTheScreensEdgeIsInPlaceWhereARestorePutsIt) {
    // Saved reaching 100 points past the right edge: a restore keeps it inside the screen, and
    // the window it left there is in place, as is one still where it was saved.
    const SavedWindowPlacement placement{.frame = Rect::make(1040, 125, 500, 400),
                                         .usableFrame = usableFrame};
    const Rect restored = *placement.adapted(usableFrame);
    // The right edge lay at 1040 + 500 = 1540, 100 past the screen's 1440, so the window shifts
    // left to 940 and keeps its size. The verdicts below rely on this value.
    ASSERT_EQ(restored, Rect::make(940, 125, 500, 400));
    // The third frame, at x = 900, is 40 points from the restored place and 140 from the saved
    // one, so it fits neither.
    for (const auto& [frame, verdict] :
         {std::pair{restored, SetupComparison::matching},
          std::pair{placement.frame, SetupComparison::matching},
          std::pair{Rect::make(900, 125, 500, 400), SetupComparison::changed}}) {
        const auto world = changing([&](World& w) {
            w.setup.assignments[0].windowPlacement = placement;
            w.windows[0].frame = frame;
        });
        EXPECT_EQ(world.verdict(), verdict) << frame.origin.x;
    }
}

TEST(SetupComparison, BrowserProfilesMustAgree) {
    // A missing profile is passed as nullopt: the window identity is still set, only without a
    // profile in it.
    const auto withProfiles = [](std::optional<BrowserProfile> savedProfile,
                                 std::optional<BrowserProfile> liveProfile) {
        return changing([&](World& w) {
            w.setup.assignments[0].windowIdentity =
                SavedWindowIdentity{.browserProfile = savedProfile};
            w.windows[0].identity.identity = SavedWindowIdentity{.browserProfile = liveProfile};
        });
    };
    // The folder decides and the display name does not. The rule is one-sided: a saved profile
    // demands the same folder live, while a live profile is accepted when none was saved.
    const BrowserProfile work{"Profile 1", "Work"};
    using enum SetupComparison;
    expectVerdicts({
        {"same folder", withProfiles(work, work), matching},
        {"same folder, renamed", withProfiles(work, BrowserProfile{"Profile 1", "Job"}), matching},
        {"another folder", withProfiles(work, BrowserProfile{"Default", "Work"}), changed},
        {"no live profile", withProfiles(work, std::nullopt), changed},
        {"no saved profile", withProfiles(std::nullopt, work), matching},
    });
}

TEST(SetupComparison, PairingDependsOnlyOnWhetherOneExists) {
    // Two editor windows with new numbers. Saved window A fits only live window 1 (the small
    // frame); B has no saved geometry and fits both. Whichever order the candidates come in, a
    // complete pairing exists.
    const Rect small = Rect::make(50, 75, 400, 300);
    for (const bool smallFirst : {true, false}) {
        World world = changing([&](World& w) {
            auto a = saved(1, "Editor", 101, small);
            auto b = saved(2);
            // Without placement and size, B fits anywhere on Desktop 101. Giving it window 71
            // first would leave A without a fit, so the result must not hang on the first choice
            // made.
            b.windowPlacement.reset();
            b.windowSize.reset();
            w.setup.assignments = {a, b};
            // Numbers 71 and 72 belong to no saved window, so the two sides have to be paired by
            // geometry.
            const auto first = live(71, "Editor", 101, small);
            const auto second = live(72, "Editor", 101, Rect::make(700, 300, 600, 500));
            w.windows = smallFirst ? std::vector{first, second} : std::vector{second, first};
        });
        EXPECT_EQ(world.verdict(), SetupComparison::matching) << smallFirst;
        // Turning the saved side round as well covers all four orders over the two rounds of the
        // loop.
        std::reverse(world.setup.assignments.begin(), world.setup.assignments.end());
        EXPECT_EQ(world.verdict(), SetupComparison::matching) << smallFirst;
    }

    // Both saved windows fit only the same live window.
    World crowded = changing([&](World& w) {
        // Two saved and two live windows, so the counts agree and pairing alone decides: only 71
        // has the small frame, and it can be taken once.
        w.setup.assignments = {saved(1, "Editor", 101, small), saved(2, "Editor", 101, small)};
        w.windows = {live(71, "Editor", 101, small),
                     live(72, "Editor", 101, Rect::make(700, 300, 600, 500))};
    });
    EXPECT_EQ(crowded.verdict(), SetupComparison::changed);
}

TEST(SetupComparison, RememberedWindowIsTheOnlyCandidate) {
    // Both editor windows sit at the saved frame. Saved window 1 remembers live window 72, so
    // it may only pair with 72; 71 is left for saved window 2.
    World world = changing([](World& w) {
        w.setup.assignments = {saved(1), saved(2)};
        // Number, process, bundle id and launch date all agree with live window 72, so the memory
        // holds. The saved windows' own numbers, 1 and 2, match nothing live.
        w.setup.assignments[0].lastMatchedWindow = RestoreWindow{
            .id = 72, .pid = 500, .bundleID = "org.example.Editor", .launchDate = Date{1000}};
        w.windows = {live(71), live(72)};
    });
    EXPECT_EQ(world.verdict(), SetupComparison::matching);

    // The remembered window moved away: it is not replaced by the other window in place.
    world.windows[1].frame.origin.y += 100;
    EXPECT_EQ(world.verdict(), SetupComparison::changed);

    // A remembered window from another launch of the app is no longer that window.
    world.windows[1].frame.origin.y -= 100;
    world.windows[1].identity.launchDate = Date{2000};
    EXPECT_EQ(world.verdict(), SetupComparison::matching);
}

TEST(SetupComparison, EmptySetupAndNoWindowsMatch) {
    // The screen stays, because a reading without screens is unavailable. No saved window is
    // missing and no live one is extra, so nothing differs.
    const World empty = changing([](World& w) {
        w.setup.assignments.clear();
        w.windows.clear();
    });
    EXPECT_EQ(empty.verdict(), SetupComparison::matching);
}

TEST(SetupChangeTracker, ReportsAChangeOnlyAfterTwoChangedReadingsInARow) {
    const UUID setupA = UUID::random();
    const UUID setupB = UUID::random();
    using enum SetupComparison;
    struct Step {
        SetupComparison verdict;
        // Points at one of the two ids above, which live until the end of the test.
        const UUID* setup;
        bool hasChanges;
    };
    // The flag in each step is the answer expected after it. A run of changed readings belongs to
    // one setup: unavailable, matching or another setup ends it, and the next changed reading
    // counts as the first again.
    const std::pair<const char*, std::vector<Step>> timelines[] = {
        {"two in a row", {{changed, &setupA, false}, {changed, &setupA, true}}},
        {"a third keeps it",
         {{changed, &setupA, false}, {changed, &setupA, true}, {changed, &setupA, true}}},
        {"interrupted by unavailable",
         {{changed, &setupA, false}, {unavailable, &setupA, false}, {changed, &setupA, false}}},
        {"cleared by matching",
         {{changed, &setupA, false},
          {changed, &setupA, true},
          {matching, &setupA, false},
          {changed, &setupA, false}}},
        {"another setup starts afresh",
         {{changed, &setupA, false},
          {changed, &setupA, true},
          {changed, &setupB, false},
          {changed, &setupB, true}}},
    };
    for (const auto& [name, steps] : timelines) {
        // A new tracker for each timeline, shared by its steps, because an answer depends on the
        // readings before it.
        SetupChangeTracker tracker;
        for (std::size_t index = 0; index < steps.size(); ++index) {
            tracker.observe(steps[index].verdict, *steps[index].setup);
            EXPECT_EQ(tracker.hasChanges(), steps[index].hasChanges) << name << ", step " << index;
            // The latest verdict is kept as it came in: after a first changed reading this is
            // already changed while hasChanges() is still false.
            EXPECT_EQ(tracker.comparison(), steps[index].verdict);
            EXPECT_EQ(tracker.setupID(), *steps[index].setup);
        }
    }

    SetupChangeTracker tracker;
    tracker.observe(changed, setupA);
    // One changed reading is pending here. If it survived the reset, the next one would be the
    // second in a row and report a change.
    tracker.reset();
    EXPECT_EQ(tracker, SetupChangeTracker{});
    tracker.observe(changed, setupA);
    EXPECT_FALSE(tracker.hasChanges()) << "reset forgets the first changed reading";
}

} // namespace
} // namespace wynfold
