// Pairing saved windows with live ones: the user's answers, the remembered window, documents and
// identifiers, browser profiles, titles and shared Desktops, in that order, and what is left over.
// Every plan here goes through `planChecked`, which asserts the plan's invariants.
#include "WynfoldCore/Matching/WindowMatchPlan.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <random>

namespace wynfold {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Numbers = std::vector<std::uint32_t>;
using Choices = std::map<std::uint32_t, std::uint32_t>;

constexpr const char* editor = "org.example.Editor";
constexpr const char* viewer = "org.example.Viewer";
constexpr const char* browser = "org.example.Browser";
const std::string chrome{BrowserProfile::browserBundleID};

// A saved window of an app that has since been relaunched (so its own number, process and
// launch are stale), alone on its own Desktop.
SavedAssignment saved(std::uint32_t id, std::string app = editor) {
    return SavedAssignment{.id = id,
                           .pid = 100,
                           .bundleID = std::move(app),
                           .appName = "App",
                           .launchDate = Date{1000},
                           .displayID = "screen",
                           .desktopIndex = 1,
                           .desktopID = id};
}

SavedAssignment titled(SavedAssignment window, std::string title) {
    window.windowTitle = std::move(title);
    return window;
}

SavedAssignment withIdentity(SavedAssignment window, std::optional<std::string> identifier,
                             std::optional<std::string> document,
                             std::optional<std::string> profile = std::nullopt) {
    window.windowIdentity = SavedWindowIdentity{
        std::move(identifier), std::move(document),
        profile ? std::optional<BrowserProfile>({*profile, "Name of " + *profile}) : std::nullopt};
    return window;
}

SavedAssignment withProfile(SavedAssignment window, std::string folder) {
    return withIdentity(std::move(window), std::nullopt, std::nullopt, std::move(folder));
}

SavedAssignment onDesktop(SavedAssignment window, std::uint64_t desktopID) {
    window.desktopID = desktopID;
    return window;
}

SavedAssignment remembering(SavedAssignment window, RestoreWindow last) {
    window.lastMatchedWindow = std::move(last);
    return window;
}

// A live window of the app's current launch.
RestoreWindow live(std::uint32_t id, std::string app = editor,
                   std::optional<std::string> title = std::nullopt,
                   std::optional<SavedWindowIdentity> identity = std::nullopt) {
    return RestoreWindow{
        id, 200, std::move(app), Date{2000}, std::move(title), std::move(identity)};
}

RestoreWindow liveWithProfile(std::uint32_t id, std::string app, std::string folder) {
    return live(id, std::move(app), std::nullopt,
                SavedWindowIdentity{std::nullopt, std::nullopt, BrowserProfile{folder, "Other"}});
}

RestoreWindow liveWithDocument(std::uint32_t id, std::string document) {
    return live(id, editor, std::nullopt,
                SavedWindowIdentity{std::nullopt, document, std::nullopt});
}

void expectInvariants(const WindowMatchPlan& plan, const std::vector<SavedAssignment>& assignments,
                      const std::vector<RestoreWindow>& windows, const Choices& choices,
                      const std::set<std::uint32_t>& skipped) {
    std::map<std::uint32_t, std::set<std::string>> savedApps;
    for (const auto& window : assignments)
        savedApps[window.id].insert(window.bundleID);
    std::map<std::uint32_t, std::set<std::string>> liveApps;
    for (const auto& window : windows)
        liveApps[window.id].insert(window.bundleID);
    const auto sameApp = [&](std::uint32_t savedNumber, std::uint32_t liveNumber) {
        if (!liveApps.contains(liveNumber))
            return false;
        for (const auto& app : savedApps.at(savedNumber))
            if (liveApps.at(liveNumber).contains(app))
                return true;
        return false;
    };

    for (const auto& [number, app] : savedApps) {
        const int fields = int(plan.matches.contains(number)) +
                           int(plan.unresolved.contains(number)) +
                           int(plan.unavailable.contains(number));
        EXPECT_EQ(fields, skipped.contains(number) ? 0 : 1) << "saved window " << number;
    }
    std::set<std::uint32_t> claimed;
    for (const auto& [savedNumber, liveNumber] : plan.matches) {
        ASSERT_TRUE(savedApps.contains(savedNumber)) << savedNumber;
        EXPECT_TRUE(claimed.insert(liveNumber).second) << "live " << liveNumber << " claimed twice";
        EXPECT_TRUE(sameApp(savedNumber, liveNumber)) << savedNumber << " -> " << liveNumber;
    }
    for (const auto& [savedNumber, candidates] : plan.unresolved) {
        ASSERT_TRUE(savedApps.contains(savedNumber)) << savedNumber;
        EXPECT_TRUE(std::is_sorted(candidates.begin(), candidates.end()));
        EXPECT_EQ(std::adjacent_find(candidates.begin(), candidates.end()), candidates.end());
        EXPECT_TRUE(!candidates.empty() || choices.contains(savedNumber))
            << "only an answered window is unresolved without candidates: " << savedNumber;
        for (const auto candidate : candidates) {
            EXPECT_FALSE(claimed.contains(candidate)) << "matched live " << candidate;
            EXPECT_TRUE(sameApp(savedNumber, candidate)) << savedNumber << " ? " << candidate;
        }
    }
    for (const auto number : plan.unavailable)
        EXPECT_TRUE(savedApps.contains(number)) << number;
}

WindowMatchPlan planChecked(const std::vector<SavedAssignment>& assignments,
                            const std::vector<RestoreWindow>& windows, const Choices& choices = {},
                            const std::set<std::uint32_t>& skipped = {},
                            const CommandLineMatch& commandLines = {}) {
    auto plan = WindowMatchPlan::make(assignments, windows, choices, skipped, commandLines);
    expectInvariants(plan, assignments, windows, choices, skipped);
    return plan;
}

TEST(WindowMatchPlan, NoLiveWindows) {
    const auto plan = planChecked({saved(1), saved(2), saved(3)}, {}, {{2, 50}}, {3});
    EXPECT_THAT(plan.matches, IsEmpty());
    EXPECT_THAT(plan.unavailable, ElementsAre(1));
    EXPECT_EQ(plan.unresolved, (std::map<std::uint32_t, Numbers>{{2, {}}}))
        << "an answered window comes back to the review";
}

TEST(WindowMatchPlan, UserChoices) {
    const std::vector windows{live(10, editor, "Draft"), live(11), live(12, viewer)};
    // The answer wins over a title that points elsewhere.
    auto plan =
        planChecked({titled(saved(1), "Draft"), titled(saved(2), "Other")}, windows, {{2, 10}});
    EXPECT_EQ(plan.matches.at(2), 10u);

    // Two answers naming one live window: neither is taken, and the automatic passes leave
    // both alone.
    plan = planChecked({titled(saved(1), "Draft"), saved(2)}, windows, {{1, 10}, {2, 10}});
    EXPECT_THAT(plan.matches, IsEmpty());
    EXPECT_EQ(plan.unresolved, (std::map<std::uint32_t, Numbers>{{1, {10, 11}}, {2, {10, 11}}}));

    // An answer naming another app's window or a window that is gone.
    plan = planChecked({saved(1), saved(2, viewer), saved(3, "org.example.Closed")}, windows,
                       {{1, 12}, {2, 99}, {3, 10}});
    EXPECT_THAT(plan.matches, IsEmpty());
    EXPECT_EQ(plan.unresolved,
              (std::map<std::uint32_t, Numbers>{{1, {10, 11}}, {2, {12}}, {3, {}}}));

    // The answer for a skipped window is dropped before answers are counted.
    plan = planChecked({saved(1), saved(2)}, windows, {{1, 11}, {2, 11}}, {1});
    EXPECT_EQ(plan.matches, (Choices{{2, 11}}));
}

TEST(WindowMatchPlan, RememberedWindow) {
    const RestoreWindow current = live(10, editor, "Renamed");
    const RestoreWindow lastTime{10, 200, editor, Date{2000}, "Old title", std::nullopt};
    // The title changed since the last restore; the window is still the same.
    auto plan = planChecked({titled(remembering(saved(1), lastTime), "Old title"), saved(2)},
                            {live(9, editor, "Old title"), current});
    EXPECT_EQ(plan.matches.at(1), 10u);

    // Without a record of the last restore, the saved window itself is remembered: its app was
    // never relaunched.
    const SavedAssignment unchanged = saved(7);
    plan = planChecked({unchanged, saved(8)}, {live(8), RestoreWindow{7, 100, editor, Date{1000}}});
    EXPECT_EQ(plan.matches.at(7), 7u);
    plan = planChecked({unchanged, saved(8)}, {live(8), RestoreWindow{7, 100, editor}});
    EXPECT_FALSE(plan.matches.contains(7)) << "an absent launch date is not the saved one";
}

TEST(WindowMatchPlan, ARememberedWindowClaimedTwiceGoesToNeither) {
    const RestoreWindow lastTime{10, 200, editor, Date{2000}, std::nullopt, std::nullopt};
    const std::vector assignments{remembering(titled(saved(1), "A"), lastTime),
                                  remembering(titled(saved(2), "B"), lastTime)};
    const std::vector windows{live(10, editor, "B"), live(11, editor, "C")};
    auto plan = planChecked(assignments, windows);
    EXPECT_EQ(plan.matches, (Choices{{2, 10}})) << "only the title pass pairs window 2";

    // Also when one of the two was settled by the user first.
    plan = planChecked(assignments, windows, {{2, 11}});
    EXPECT_EQ(plan.matches, (Choices{{2, 11}}));
    EXPECT_EQ(plan.unresolved.at(1), (Numbers{10}));
}

TEST(WindowMatchPlan, DocumentThenIdentifier) {
    // Trimmed on both sides.
    auto plan =
        planChecked({withIdentity(saved(1), std::nullopt, "  file:///a.txt\n"), saved(2)},
                    {liveWithDocument(20, "file:///b.txt"), liveWithDocument(21, "file:///a.txt")});
    EXPECT_EQ(plan.matches.at(1), 21u);

    // Two saved windows with one document: not by document, but their titles still pair them.
    plan = planChecked({titled(withIdentity(saved(1), std::nullopt, "file:///a.txt"), "One"),
                        titled(withIdentity(saved(2), std::nullopt, "file:///a.txt"), "Two")},
                       {live(20, editor, "Two", SavedWindowIdentity{{}, "file:///a.txt", {}}),
                        live(21, editor, "One", SavedWindowIdentity{{}, "file:///a.txt", {}})});
    EXPECT_EQ(plan.matches, (Choices{{1, 21}, {2, 20}}));

    // The document goes first: once it has settled window 1, the identifier that the two saved
    // windows share is unique among the rest.
    plan = planChecked({withIdentity(saved(1), "main", "file:///c.txt"),
                        withIdentity(saved(2), "main", std::nullopt)},
                       {live(30, editor, {}, SavedWindowIdentity{"main", {}, {}}),
                        live(31, editor, {}, SavedWindowIdentity{"main", "file:///c.txt", {}})});
    EXPECT_EQ(plan.matches, (Choices{{1, 31}, {2, 30}}));
}

TEST(WindowMatchPlan, BrowserProfiles) {
    auto plan = planChecked(
        {withProfile(saved(1, browser), "Default"), withProfile(saved(2, browser), "Profile 2")},
        {liveWithProfile(40, browser, "Profile 2"), liveWithProfile(41, browser, "Default")});
    EXPECT_EQ(plan.matches, (Choices{{1, 41}, {2, 40}}));

    // Live windows of a profile that saved windows still wait for are not handed to a saved
    // window without a profile, but the review still offers them.
    plan = planChecked(
        {withProfile(saved(1, browser), "Profile 1"), withProfile(saved(2, browser), "Profile 1"),
         saved(3, browser)},
        {liveWithProfile(40, browser, "Profile 1"), liveWithProfile(41, browser, "Profile 1")});
    EXPECT_THAT(plan.matches, IsEmpty());
    EXPECT_EQ(plan.unresolved.at(3), (Numbers{40, 41}));

    // A saved window with a profile only takes windows of that profile.
    plan = planChecked({withProfile(saved(1, browser), "Profile 3")},
                       {liveWithProfile(40, browser, "Default"), live(41, browser)});
    EXPECT_THAT(plan.unavailable, ElementsAre(1));
}

TEST(WindowMatchPlan, TheProfileBrowserWithoutProfileIsOnlyMatchedByAnswerOrMemory) {
    const std::vector windows{live(50, chrome, "Inbox"), live(51, chrome, "News")};
    auto plan = planChecked({titled(saved(1, chrome), "Inbox")}, windows);
    EXPECT_EQ(plan.unresolved.at(1), (Numbers{50, 51}));

    plan = planChecked({remembering(saved(1, chrome), windows[1])}, windows);
    EXPECT_EQ(plan.matches.at(1), 51u);
}

TEST(WindowMatchPlan, Titles) {
    // Trimmed, compared exactly but canonically: a composed é equals e and a combining accent.
    auto plan = planChecked({titled(saved(1), " Caf\u00e9 "), titled(saved(2), "cafe\u0301")},
                            {live(60, editor, "Cafe\u0301"), live(61, editor, "Other")});
    EXPECT_EQ(plan.matches, (Choices{{1, 60}}));
    EXPECT_EQ(plan.unresolved.at(2), (Numbers{61})) << "titles are case-sensitive";

    // One title on two saved windows pairs neither, even when their profiles differ.
    plan = planChecked(
        {titled(withProfile(saved(1, browser), "Default"), "Mail"),
         titled(withProfile(saved(2, browser), "Profile 1"), "Mail"),
         withProfile(saved(3, browser), "Profile 1"), withProfile(saved(4, browser), "Default")},
        {live(62, browser, "Mail", SavedWindowIdentity{{}, {}, BrowserProfile{"Default", "D"}}),
         live(63, browser, "Mail", SavedWindowIdentity{{}, {}, BrowserProfile{"Profile 1", "P"}})});
    EXPECT_THAT(plan.matches, IsEmpty());
}

TEST(WindowMatchPlan, ProfilesGoBeforeTitles) {
    // Had the title paired window 1 first, window 2 would have been the last of its profile.
    const auto plan = planChecked(
        {titled(withProfile(saved(1, browser), "Default"), "Mail"),
         withProfile(saved(2, browser), "Default")},
        {live(70, browser, "Mail", SavedWindowIdentity{{}, {}, BrowserProfile{"Default", "D"}}),
         liveWithProfile(71, browser, "Default")});
    EXPECT_EQ(plan.matches, (Choices{{1, 70}}));
    EXPECT_EQ(plan.unresolved.at(2), (Numbers{71}));
}

TEST(WindowMatchPlan, WindowsBoundForOneDesktopPairLowestFirst) {
    auto plan = planChecked({onDesktop(saved(7), 5), onDesktop(saved(3), 5)}, {live(20), live(10)});
    EXPECT_EQ(plan.matches, (Choices{{3, 10}, {7, 20}}));

    // A skipped window on another Desktop still says the app's windows are spread out.
    plan = planChecked({onDesktop(saved(7), 5), onDesktop(saved(3), 5), onDesktop(saved(4), 6)},
                       {live(20), live(10)}, {}, {4});
    EXPECT_THAT(plan.matches, IsEmpty());
    EXPECT_EQ(plan.unresolved.at(3), (Numbers{10, 20}));
}

// Programs that show each window from a process of their own: a terminal started as
// `xterm -T <title>` (or with no arguments at all), and one running `top`.
constexpr const char* terminal = "org.example.Terminal";

LaunchCommand terminalCommand(std::vector<std::string> options) {
    options.insert(options.begin(), "xterm");
    return LaunchCommand{.executable = "/usr/bin/xterm",
                         .arguments = std::move(options),
                         .workingDirectory = "/home/user",
                         .windowOwnsProcess = true};
}

SavedAssignment savedTerminal(std::uint32_t id, std::vector<std::string> options,
                              std::optional<std::string> title = std::nullopt) {
    auto window = saved(id, terminal);
    window.windowTitle = std::move(title);
    window.launchCommand = terminalCommand(std::move(options));
    return window;
}

// A live terminal of a process of its own (process id = window number + 1000).
RestoreWindow liveTerminal(std::uint32_t id, std::optional<std::string> title = std::nullopt) {
    return RestoreWindow{id, std::int32_t(id + 1000), terminal, Date{2000}, std::move(title)};
}

TEST(WindowMatchPlan, AWindowOfAnotherCommandIsNeverTheSavedOne) {
    CommandLineMatch running;
    running.add(1010, terminalCommand({"-T", "Term-B"}));
    running.add(1011, terminalCommand({"-T", "Term-C"}));
    running.add(1012, terminalCommand({"-T", "Top", "-e", "top"}));
    const std::vector windows{liveTerminal(10, "Term-B"), liveTerminal(11, "Term-C"),
                              liveTerminal(12, "Top")};
    // All three saved terminals share one Desktop, so any live terminal would do for the one
    // whose title is not open, but for its command.
    const std::vector assignments{onDesktop(savedTerminal(1, {"-T", "Term-A"}, "Term-A"), 5),
                                  onDesktop(savedTerminal(2, {"-T", "Term-B"}, "Term-B"), 5),
                                  onDesktop(savedTerminal(3, {"-T", "Term-C"}, "Term-C"), 5)};
    auto plan = planChecked(assignments, windows, {}, {}, running);
    EXPECT_EQ(plan.matches, (Choices{{2, 10}, {3, 11}}));
    EXPECT_THAT(plan.unavailable, ElementsAre(1)) << "started again by its own command";
    EXPECT_THAT(plan.unresolved, IsEmpty()) << "the review never offers Top";

    // The user's answer cannot name it either.
    plan = planChecked(assignments, windows, {{1, 12}}, {}, running);
    EXPECT_EQ(plan.unresolved.at(1), Numbers{});

    // Where the command lines are not known, the other clues decide as before.
    plan = planChecked(assignments, windows);
    EXPECT_EQ(plan.matches, (Choices{{1, 12}, {2, 10}, {3, 11}}));

    // A process the restore started for a saved window is that window's, whatever it runs; it
    // is not offered to another saved window of the same command.
    running.addStartedProcesses({{4, {1012}}});
    plan = planChecked({onDesktop(savedTerminal(4, {"-T", "Term-A"}), 5),
                        onDesktop(savedTerminal(5, {"-T", "Term-A"}), 6)},
                       {windows[2]}, {}, {}, running);
    EXPECT_EQ(plan.unresolved, (std::map<std::uint32_t, Numbers>{{4, {12}}}));
    EXPECT_THAT(plan.unavailable, ElementsAre(5));
}

TEST(WindowMatchPlan, WindowsOfOneCommandStillPairAsBefore) {
    // Plain terminals on two Desktops: each live one may be either saved one, so the review
    // asks, and offers only the terminals of the same command.
    CommandLineMatch running;
    running.add(1010, terminalCommand({}));
    running.add(1011, terminalCommand({"-e", "top"}));
    running.add(1013, terminalCommand({}));
    const std::vector windows{liveTerminal(10), liveTerminal(11), liveTerminal(13)};
    auto plan =
        planChecked({onDesktop(savedTerminal(1, {}), 5), onDesktop(savedTerminal(2, {}), 6)},
                    windows, {}, {}, running);
    EXPECT_THAT(plan.matches, IsEmpty());
    EXPECT_EQ(plan.unresolved, (std::map<std::uint32_t, Numbers>{{1, {10, 13}}, {2, {10, 13}}}));

    // On one Desktop, they pair lowest first.
    plan = planChecked({onDesktop(savedTerminal(1, {}), 5), onDesktop(savedTerminal(2, {}), 5)},
                       windows, {}, {}, running);
    EXPECT_EQ(plan.matches, (Choices{{1, 10}, {2, 13}}));
}

TEST(WindowMatchPlan, AWindowWithoutAppIsNeverMatched) {
    const auto plan =
        planChecked({saved(1, ""), saved(2, "")}, {live(1, ""), live(2, "")}, {{2, 2}});
    EXPECT_THAT(plan.matches, IsEmpty());
    EXPECT_THAT(plan.unavailable, ElementsAre(1));
    EXPECT_EQ(plan.unresolved.at(2), Numbers{});
}

TEST(WindowMatchPlan, MalformedInputStillGivesAWholePlan) {
    // Numbers repeated on both sides and a choice for a window that is not in the setup.
    const auto plan =
        planChecked({saved(1), saved(1, viewer), saved(2, viewer)},
                    {live(10), live(10), live(11, viewer), live(11, viewer)}, {{9, 10}});
    EXPECT_EQ(plan.matches, (Choices{{1, 10}}));
    EXPECT_EQ(plan.unresolved.at(2), (Numbers{11}));
}

// Small random worlds with few apps, titles, documents and profiles, so that clues collide
// often and every pass has ties to break.
TEST(WindowMatchPlan, InvariantsHoldOnRandomWorlds) {
    std::mt19937 random(20240611);
    const auto pick = [&](int count) { return int(random() % unsigned(count)); };
    const std::string apps[] = {editor, viewer, browser, chrome, ""};
    const std::string texts[] = {"a", " a ", "b", "c"};
    const std::string folders[] = {"Default", "Profile 1"};
    for (int world = 0; world < 300; ++world) {
        std::vector<SavedAssignment> assignments;
        std::vector<RestoreWindow> windows;
        Choices choices;
        std::set<std::uint32_t> skipped;
        const int savedCount = pick(8);
        const int liveCount = pick(8);
        for (int i = 0; i < liveCount; ++i) {
            auto window = live(std::uint32_t(10 + pick(10)), apps[pick(5)]);
            if (pick(2))
                window.title = texts[pick(4)];
            if (pick(2))
                window.identity = SavedWindowIdentity{
                    pick(2) ? std::optional(texts[pick(4)]) : std::nullopt,
                    pick(2) ? std::optional(texts[pick(4)]) : std::nullopt,
                    pick(2) ? std::optional(BrowserProfile{folders[pick(2)], ""}) : std::nullopt};
            windows.push_back(window);
        }
        for (int i = 0; i < savedCount; ++i) {
            auto window = onDesktop(saved(std::uint32_t(1 + pick(9)), apps[pick(5)]), pick(2));
            if (pick(2))
                window.windowTitle = texts[pick(4)];
            if (pick(2))
                window = withIdentity(window, texts[pick(4)], texts[pick(4)],
                                      pick(2) ? std::optional(folders[pick(2)]) : std::nullopt);
            if (!windows.empty() && pick(3) == 0)
                window.lastMatchedWindow = windows[pick(int(windows.size()))];
            if (pick(4) == 0)
                choices[window.id] = std::uint32_t(10 + pick(10));
            if (pick(6) == 0)
                skipped.insert(window.id);
            assignments.push_back(window);
        }
        SCOPED_TRACE("world " + std::to_string(world));
        planChecked(assignments, windows, choices, skipped);
        if (::testing::Test::HasFailure())
            break;
    }
}

} // namespace
} // namespace wynfold
