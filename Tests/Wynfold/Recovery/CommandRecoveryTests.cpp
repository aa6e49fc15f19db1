// Programs that no app entry opens, and programs that show each window from a process of their
// own, come back from the command lines their saved windows kept: a closed terminal window
// returns by a start of its own while the others stay open, three closed ones return as three,
// each restored as its own saved window without a review, a lone program returns from its
// command, and a program that is gone is named together with what was looked for. A command that
// cannot run stops no other window's, a window opened smaller than the app lists is still its
// saved window, and a start in the home folder is told.
#include "Support/ModelWorld.h"
#include "WynfoldCore/Recovery/RecoverySentences.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace wynfold {
namespace {

using platform::seconds;
using platform::simulated::SimulatedApp;
using platform::simulated::SimulatedProgram;
using platform::simulated::SimulatedWindow;

const std::string terminalProgram = "/usr/bin/xterm";
const std::string clockProgram = "/usr/bin/xclock";

LaunchCommand terminalWithTitle(const std::string& title) {
    return {.executable = terminalProgram,
            .arguments = {"xterm", "-T", title},
            .workingDirectory = "/home/u"};
}

// Where each window is saved: its Desktop and frame.
struct Place {
    int desktop = 1;
    Rect frame;
};

// One screen with two Desktops; three terminal windows, each from a process of its own, and a
// clock, neither program opened by an app entry. A window opens at its place the first time its
// title shows and away from it (Desktop 1, top left) after that, as a program started again
// places its window where it likes.
struct CommandWorld {
    testing::ModelWorld fixture;
    WynfoldModel* model = nullptr;
    std::map<std::string, Place> places{
        {"Term-A", {1, Rect::make(100, 100, 600, 400)}},
        {"Term-B", {2, Rect::make(700, 120, 600, 400)}},
        {"Term-C", {1, Rect::make(300, 450, 640, 420)}},
        {"xclock", {2, Rect::make(1200, 40, 160, 160)}},
    };
    std::set<std::string> shown;
    std::map<std::string, std::int32_t> processes; // by title
    // Where a window opens when its title shows again, by title; else top left on Desktop 1.
    std::map<std::string, Rect> reopenedAt;

    CommandWorld() {
        fixture.world.screen("Built-in Display", Rect::make(0, 0, 1440, 900), 2,
                             platform::simulated::ScreenKind::builtIn);
        auto& desktop = fixture.world.desktop;
        desktop.installProgram(terminalProgram, program("XTerm"));
        desktop.installProgram(clockProgram, program("XClock"));
        for (const auto* title : {"Term-A", "Term-B", "Term-C"})
            processes[title] = desktop.start(terminalWithTitle(title));
        processes["xclock"] = desktop.start({.executable = clockProgram, .arguments = {"xclock"}});
        clock().advance(seconds(60));
        fixture.storeGuide({{"isPresented", false}});
        model = &fixture.startModel();
        model->preferences().setOpenClosedApps(true);
    }

    platform::VirtualClock& clock() { return fixture.world.clock; }
    platform::simulated::SimulatedDesktop& desktop() { return fixture.world.desktop; }

    SimulatedProgram program(const std::string& name) {
        return {.bundleID = name,
                .name = name,
                .windowsFor = [this](const std::vector<std::string>& arguments) {
                    const auto title = arguments.size() >= 3 ? arguments[2] : arguments.front();
                    const bool again = !shown.insert(title).second;
                    const auto reopened = reopenedAt.find(title);
                    const auto place = again ? Place{1, reopened != reopenedAt.end()
                                                            ? reopened->second
                                                            : Rect::make(20, 30, 500, 300)}
                                             : places.at(title);
                    return std::vector<SimulatedApp::LaunchWindow>{
                        {SimulatedWindow{.frame = place.frame,
                                         .spaces = {fixture.world.desktopID(0, place.desktop)},
                                         .title = title},
                         seconds(0.5)}};
                }};
    }

    void close(const std::vector<std::string>& titles) {
        for (const auto& title : titles)
            desktop().endProcess(processes.at(title));
        model->refresh(OnboardingPreview::keep);
    }

    const RestoreResult& restore(const SavedSetup& setup) {
        model->restorer().restoreSetup(setup, ReviewOptions::whenUnclear, RestoreOrigin::user);
        EXPECT_TRUE(clock().runUntil([&] { return !model->status().isBusy(); }, seconds(300)))
            << "the restore ended without a question";
        EXPECT_FALSE(model->restoreState().restoreReview());
        return *model->restoreState().restoreResult();
    }

    // Every saved window's title shows once, on its Desktop at its frame.
    void expectAllInPlace() {
        model->refresh(OnboardingPreview::keep);
        for (const auto& [title, place] : places) {
            SCOPED_TRACE(title);
            std::vector<AppWindow> found;
            for (const auto& window : model->picture().windows())
                if (window.title == title)
                    found.push_back(window);
            ASSERT_EQ(found.size(), 1u);
            EXPECT_EQ(found[0].frame, place.frame);
            EXPECT_EQ(found[0].spaces,
                      std::vector<std::uint64_t>{fixture.world.desktopID(0, place.desktop)});
        }
    }

    // The saved window whose command shows this title (a window on a Desktop not shown is saved
    // without its title).
    static SavedAssignment& savedWindow(SavedSetup& setup, const std::string& title) {
        const auto found = std::ranges::find_if(setup.assignments, [&](const auto& saved) {
            const auto& command = saved.launchCommand;
            return command && command->arguments.size() >= 3 && command->arguments[2] == title;
        });
        EXPECT_NE(found, setup.assignments.end()) << title;
        return *found;
    }

    static const RestoreWindowResult& line(const RestoreResult& result, std::uint32_t id) {
        const auto found = std::ranges::find(result.windows, id, &RestoreWindowResult::id);
        EXPECT_NE(found, result.windows.end()) << id;
        return *found;
    }

    std::vector<std::string> startedTitles() const {
        std::vector<std::string> titles;
        for (const auto& command : fixture.world.desktop.commandRequests())
            titles.push_back(command.arguments.size() >= 3 ? command.arguments[2]
                                                           : command.arguments.front());
        return titles;
    }
};

TEST(CommandRecovery, ASaveKeepsTheCommandLinesOfProgramsNoEntryOpens) {
    CommandWorld world;

    const auto setup = world.model->library().saveSetup("Terminals");

    ASSERT_TRUE(setup) << setup.error();
    ASSERT_EQ(setup->assignments.size(), 4u);
    for (const auto& saved : setup->assignments) {
        SCOPED_TRACE(saved.windowTitle.value_or(saved.appName));
        ASSERT_TRUE(saved.launchCommand);
        EXPECT_TRUE(saved.launchCommand->windowOwnsProcess);
    }
    const auto first = std::ranges::find(setup->assignments, std::optional<std::string>("Term-A"),
                                         &SavedAssignment::windowTitle);
    ASSERT_NE(first, setup->assignments.end());
    EXPECT_EQ(*first->launchCommand, (LaunchCommand{.executable = terminalProgram,
                                                    .arguments = {"xterm", "-T", "Term-A"},
                                                    .workingDirectory = "/home/u",
                                                    .windowOwnsProcess = true}));
    EXPECT_TRUE(world.fixture.storedSetups().front().assignments.front().launchCommand)
        << "the command is stored with the setup";
}

TEST(CommandRecovery, EveryClosedWindowComesBackByAStartOfItsOwnAsItsOwnSavedWindow) {
    const struct {
        const char* name;
        std::vector<std::string> closed;
        std::int64_t restored, unchanged;
    } cases[] = {
        {"one terminal closed while the others stay open", {"Term-B"}, 1, 3},
        {"every window closed", {"Term-A", "Term-B", "Term-C", "xclock"}, 4, 0},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        CommandWorld world;
        const auto setup = world.model->library().saveSetup("Terminals").value();
        world.close(example.closed);

        const auto& result = world.restore(setup);

        auto started = world.startedTitles();
        std::ranges::sort(started);
        EXPECT_EQ(started, example.closed) << "each program once, with its own arguments";
        EXPECT_EQ(result.restored, example.restored);
        EXPECT_EQ(result.unchanged, example.unchanged);
        EXPECT_TRUE(result.isComplete());
        world.expectAllInPlace();
    }
}

TEST(CommandRecovery, AProgramThatIsGoneIsNamedWithWhatWasLookedFor) {
    CommandWorld world;
    const auto setup = world.model->library().saveSetup("Terminals").value();
    world.close({"xclock"});
    world.desktop().removeProgram(clockProgram);

    const auto& result = world.restore(setup);

    const auto clock = std::ranges::find(result.windows, "XClock", &RestoreWindowResult::bundleID);
    ASSERT_NE(clock, result.windows.end());
    EXPECT_EQ(clock->category, RestoreResultCategory::unavailable);
    EXPECT_EQ(clock->reason, "XClock is not installed. Install it, then restore this setup again. "
                             "Looked for an app entry with the id “XClock” and for the program "
                             "“/usr/bin/xclock”.");
    EXPECT_TRUE(world.startedTitles().empty());
}

TEST(CommandRecovery, ACommandThatCannotRunStopsNoOtherWindowAndItsLineNamesItsOwnFault) {
    const struct {
        const char* name;
        std::string program;
        const char* reason;
    } cases[] = {
        {"named without its folder", "xterm",
         "Could not open this app: The program “xterm” is not named by its full path."},
        {"gone", "/usr/bin/gone",
         "XTerm is not installed. Install it, then restore this setup again. Looked for an app "
         "entry with the id “XTerm” and for the program “/usr/bin/gone”."},
        {"with a NUL inside", std::string("/usr/bin/xterm\0-x", 17),
         "Could not open this app: The saved command line of “/usr/bin/xterm\\x00-x” holds a "
         "NUL character, which a program’s path, arguments and folder cannot hold."},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        CommandWorld world;
        auto setup = world.model->library().saveSetup("Terminals").value();
        auto& broken = CommandWorld::savedWindow(setup, "Term-A");
        broken.launchCommand->executable = example.program;
        world.close({"Term-A", "Term-B"});

        const auto& result = world.restore(setup);

        EXPECT_EQ(world.startedTitles(), std::vector<std::string>{"Term-B"});
        const auto& failed = CommandWorld::line(result, broken.id);
        EXPECT_EQ(failed.category, RestoreResultCategory::unavailable);
        EXPECT_EQ(failed.reason, example.reason);
        const auto& other =
            CommandWorld::line(result, CommandWorld::savedWindow(setup, "Term-B").id);
        EXPECT_EQ(other.category, RestoreResultCategory::restored) << other.reason;
        EXPECT_EQ(result.restored, 1);
        EXPECT_EQ(result.unchanged, 2);
    }
}

TEST(CommandRecovery, AWindowItsStartOpensSmallerThanTheAppListsIsRestoredToItsSavedFrame) {
    // `xclock -geometry 420x60`: a window the program opens too small for the list of windows
    // a user arranges is still the saved window its start was for.
    CommandWorld world;
    world.reopenedAt["xclock"] = Rect::make(20, 30, 420, 60);
    const auto setup = world.model->library().saveSetup("Terminals").value();
    world.close({"xclock"});

    const auto& result = world.restore(setup);

    EXPECT_EQ(world.startedTitles(), std::vector<std::string>{"xclock"});
    EXPECT_EQ(result.restored, 1) << result.windows.back().reason;
    EXPECT_TRUE(result.isComplete());
    world.expectAllInPlace();
}

TEST(CommandRecovery, AStartInTheHomeFolderBecauseTheSavedOneIsGoneIsToldInTheWindowsLine) {
    CommandWorld world;
    auto setup = world.model->library().saveSetup("Terminals").value();
    world.close({"Term-C"});
    world.desktop().removeFolder("/home/u");

    const auto& result = world.restore(setup);

    const auto& started = CommandWorld::line(result, CommandWorld::savedWindow(setup, "Term-C").id);
    EXPECT_EQ(started.category, RestoreResultCategory::restored);
    EXPECT_TRUE(started.reason.ends_with(
        ". Its program started in your home folder, since its saved working folder “/home/u” "
        "no longer exists."))
        << started.reason;
    EXPECT_TRUE(result.isComplete());
}

} // namespace
} // namespace wynfold
