// Programs that no app entry opens, and programs that show each window from a process of their
// own, come back from the command lines their saved windows kept: a closed terminal window
// returns by a start of its own while the others stay open, three closed ones return as three,
// each restored as its own saved window without a review, a lone program returns from its
// command, and a program that is gone is named together with what was looked for.
#include "Recovery/CommandWorld.h"
#include "WynfoldCore/Recovery/RecoverySentences.h"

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

TEST(CommandRecovery, AWindowItsProgramReopensInPlaceCountsAsRestored) {
    CommandWorld world;
    const auto setup = world.model->library().saveSetup("Terminals").value();
    world.close({"Term-A", "xclock"});
    world.shown.clear(); // each program opens its window where it was saved

    const auto& result = world.restore(setup);

    EXPECT_EQ(result.restored, 2) << "it was not there when the restore began";
    EXPECT_EQ(result.unchanged, 2);
    world.expectAllInPlace();
}

} // namespace
} // namespace wynfold
