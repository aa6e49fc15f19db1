// Programs that no app entry opens, and programs that show each window from a process of their
// own, come back from the command lines their saved windows kept: a closed terminal window
// returns by a start of its own while the others stay open, three closed ones return as three,
// each restored as its own saved window without a review, a lone program returns from its
// command, a window its program reopens where it was saved is already in place, and a program
// that is gone is named together with what was looked for. A command that cannot run stops no
// other window's, a window opened smaller than the app lists is still its saved window, a start
// in the home folder is told with the saved folder's own fault, and another window of the
// program started with other arguments is never taken for a closed one.
#include "Recovery/CommandWorld.h"
#include "WynfoldCore/Recovery/RecoverySentences.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace wynfold {
namespace {

using testing::clockProgram;
using testing::CommandWorld;
using testing::terminalProgram;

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

TEST(CommandRecovery, ACopyOfAProgramThatIsGoneIsNamedWhileTheAppStartsForTheOtherWindows) {
    // Every terminal is closed; Term-A was started from a copy of the program that was deleted
    // since, while the others' program is installed.
    CommandWorld world;
    const std::string copy = "/home/u/bin/xterm";
    world.desktop().installProgram(copy, world.program("XTerm"));
    auto setup = world.model->library().saveSetup("Terminals").value();
    auto& copied = CommandWorld::savedWindow(setup, "Term-A");
    copied.launchCommand->executable = copy;
    world.close({"Term-A", "Term-B", "Term-C"});
    world.desktop().removeProgram(copy);

    const auto& result = world.restore(setup);

    auto started = world.startedTitles();
    std::ranges::sort(started);
    EXPECT_EQ(started, (std::vector<std::string>{"Term-B", "Term-C"}));
    const auto& failed = CommandWorld::line(result, copied.id);
    EXPECT_EQ(failed.category, RestoreResultCategory::unavailable);
    EXPECT_EQ(failed.reason, "Its program “/home/u/bin/xterm” is no longer there. Open this "
                             "window from XTerm, then update the setup.");
    EXPECT_EQ(result.restored, 2);
}

TEST(CommandRecovery, AWindowItsProgramReopensInPlaceIsAlreadyInPlace) {
    CommandWorld world;
    auto setup = world.model->library().saveSetup("Terminals").value();
    world.close({"Term-A", "xclock"});
    world.shown.clear(); // each program opens its window where it was saved
    const auto moves = world.model->moveTest().completedMoves();

    const auto& result = world.restore(setup);

    auto started = world.startedTitles();
    std::ranges::sort(started);
    EXPECT_EQ(started, (std::vector<std::string>{"Term-A", "xclock"}));
    EXPECT_EQ(result.restored, 0);
    EXPECT_EQ(result.unchanged, 4);
    EXPECT_EQ(world.model->moveTest().completedMoves(), moves) << "nothing was moved";
    const auto& reopened =
        CommandWorld::line(result, CommandWorld::savedWindow(setup, "Term-A").id);
    EXPECT_EQ(reopened.category, RestoreResultCategory::alreadyInPlace);
    EXPECT_EQ(reopened.reason, "Already in place on Desktop 1, Built-in Display.");
    world.expectAllInPlace();
}

TEST(CommandRecovery, ACommandThatCannotRunStopsNoOtherWindowAndItsLineNamesItsOwnFault) {
    const struct {
        const char* name;
        std::string program;
        const char* reason;
    } cases[] = {
        {"named without its folder", "xterm",
         "Could not open this app: The program “xterm” is not named by its full path."},
        {"gone, while the other terminals' program is here", "/usr/bin/gone",
         "Its program “/usr/bin/gone” is no longer there. Open this window from XTerm, then "
         "update the setup."},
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

TEST(CommandRecovery, AStartInTheHomeFolderIsToldInTheWindowsLineWithTheFoldersOwnFault) {
    const struct {
        const char* name;
        std::string folder;
        std::optional<FolderProblem> problem; // made so on the desktop
        const char* because;
    } cases[] = {
        {"gone", "/home/u", FolderProblem{FolderProblem::Kind::missing},
         "its saved working folder “/home/u” no longer exists."},
        {"a file", "/etc/passwd", FolderProblem{FolderProblem::Kind::notAFolder},
         "its saved working folder “/etc/passwd” is not a folder."},
        {"relative", "projects", std::nullopt,
         "its saved working folder “projects” is not an absolute path."},
        {"closed to this user", "/root", FolderProblem{FolderProblem::Kind::noPermission},
         "you have no permission to open its saved working folder “/root”."},
        {"a link loop", "/home/loop",
         FolderProblem{FolderProblem::Kind::unreachable, "Too many levels of symbolic links"},
         "its saved working folder “/home/loop” cannot be opened: Too many levels of symbolic "
         "links."},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        CommandWorld world;
        auto setup = world.model->library().saveSetup("Terminals").value();
        auto& saved = CommandWorld::savedWindow(setup, "Term-C");
        saved.launchCommand->workingDirectory = example.folder;
        if (example.problem)
            world.desktop().makeFolderUnusable(example.folder, *example.problem);
        world.close({"Term-C"});

        const auto& result = world.restore(setup);

        const auto& started = CommandWorld::line(result, saved.id);
        EXPECT_EQ(started.category, RestoreResultCategory::restored);
        EXPECT_TRUE(started.reason.ends_with(
            std::string(". Its program started in your home folder, since ") + example.because))
            << started.reason;
        EXPECT_TRUE(result.isComplete());
    }
}

TEST(CommandRecovery, AnotherWindowOfTheProgramIsNeverTakenForTheClosedOne) {
    // A window the setup does not hold, of the same program started with other arguments, stays
    // where it is; the closed window comes back by its own start and keeps its saved entry.
    const struct {
        const char* name;
        const char* closed;
        LaunchCommand other;
        const char* otherTitle;
    } cases[] = {
        {"a terminal running top beside three saved ones",
         "Term-A",
         {.executable = terminalProgram, .arguments = {"xterm", "-T", "Top", "-e", "top"}},
         "Top"},
        {"a second clock",
         "xclock",
         {.executable = clockProgram, .arguments = {"xclock", "-title", "Clock2"}},
         "Clock2"},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        CommandWorld world;
        const auto setup = world.model->library().saveSetup("Terminals").value();
        const auto otherPlace = Rect::make(500, 500, 300, 200);
        world.places[example.otherTitle] = {1, otherPlace};
        world.desktop().start(example.other);
        world.clock().advance(platform::seconds(1));
        world.close({example.closed});

        const auto& result = world.restore(setup);

        EXPECT_EQ(world.startedTitles(), std::vector<std::string>{example.closed});
        EXPECT_EQ(result.restored, 1);
        EXPECT_EQ(result.unchanged, 3);
        world.expectAllInPlace(); // the other window included, at its own place
        // Found by its command: a window on a Desktop not shown is saved without its title.
        const auto saved = std::ranges::find_if(setup.assignments, [&](const auto& assignment) {
            const auto& command = assignment.launchCommand;
            return command && !command->arguments.empty() &&
                   (command->arguments.size() >= 3 ? command->arguments[2]
                                                   : command->arguments.front()) == example.closed;
        });
        ASSERT_NE(saved, setup.assignments.end());
        const auto stored = world.fixture.storedSetups();
        ASSERT_FALSE(stored.empty());
        const auto& assignments = stored.front().assignments;
        const auto kept = std::ranges::find(assignments, saved->id, &SavedAssignment::id);
        ASSERT_NE(kept, assignments.end());
        // The memory may learn the title of the window the start brought back, never the other's.
        EXPECT_NE(kept->windowTitle, std::optional<std::string>(example.otherTitle));
        EXPECT_EQ(kept->launchCommand, saved->launchCommand);
    }
}

TEST(CommandRecovery, AProgramReachedThroughALinkIsStartedOnceAndItsWindowIsTheSavedOne) {
    // Term-A is closed. The restore starts it once; its window, which names the program by the
    // file it runs, is Term-A's, and the next restore finds every window in place.
    const struct {
        const char* name;
        std::function<void(CommandWorld&, SavedSetup&)> change;
    } cases[] = {
        {"the program moved after the save and left a link in its place",
         [](CommandWorld& world, SavedSetup&) {
             world.desktop().moveProgram(terminalProgram, "/opt/xterm/bin/xterm");
         }},
        {"the saved command names a link to the program",
         [](CommandWorld& world, SavedSetup& setup) {
             world.desktop().linkProgram("/usr/local/bin/xterm", terminalProgram);
             CommandWorld::savedWindow(setup, "Term-A").launchCommand->executable =
                 "/usr/local/bin/xterm";
         }},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        CommandWorld world;
        auto setup = world.model->library().saveSetup("Terminals").value();
        example.change(world, setup);
        world.close({"Term-A"});

        for (const std::int64_t restored : {1, 0}) {
            SCOPED_TRACE(restored);
            world.model->refresh(OnboardingPreview::keep);
            const auto& result = world.restore(setup);
            EXPECT_EQ(world.startedTitles(), std::vector<std::string>{"Term-A"});
            EXPECT_EQ(result.restored, restored);
            EXPECT_EQ(result.unchanged, 4 - restored);
            EXPECT_TRUE(result.isComplete());
            world.expectAllInPlace();
        }
    }
}

} // namespace
} // namespace wynfold
