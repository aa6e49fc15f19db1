// Which saved windows keep their process's command line: those of apps no entry opens, and those
// of apps whose windows each had a process of their own; never the browser's.
#include "WynfoldCore/Setups/LaunchCommandCapture.h"

#include <gtest/gtest.h>
#include <map>

namespace wynfold {
namespace {

// An empty app makes a window without an app, and pid 0 one without a process; the last rows but
// one use both.
SavedAssignment window(std::uint32_t id, std::string app, std::int32_t pid) {
    return {.id = id, .pid = pid, .bundleID = std::move(app), .appName = "App"};
}

// The pid is part of the path, as in /usr/bin/p10 for process 10, so a command taken from the
// wrong process shows up in the comparison.
LaunchCommand commandOf(std::int32_t pid) {
    return {.executable = "/usr/bin/p" + std::to_string(pid),
            .arguments = {"p", std::to_string(pid)},
            .workingDirectory = "/home/u"};
}

// For an app with an entry, what counts is whether its windows come from more than one process.
// Processes 10, 10 and 11 keep commands for all three windows, with ownership false, false and
// true, while 10 and 10 keep none. An app without an entry keeps its command even when windows
// share the process. The two browser windows have separate processes, so they would qualify if the
// browser were not left out.
TEST(LaunchCommandCapture, KeepsACommandWhereNoEntryOpensTheAppOrEachWindowHasItsOwnProcess) {
    const struct {
        const char* name;
        std::vector<SavedAssignment> windows;
        // Window id to whether it owns its process; absent ids keep no command.
        std::map<std::uint32_t, bool> kept;
    } cases[] = {
        {"an app its entry opens, one process",
         {window(1, "entry", 10), window(2, "entry", 10)},
         {}},
        {"an app its entry opens, a process per window",
         {window(1, "entry", 10), window(2, "entry", 11)},
         {{1, true}, {2, true}}},
        {"an app no entry opens, one window", {window(1, "bare", 20)}, {{1, true}}},
        {"an app no entry opens, two windows of one process",
         {window(1, "bare", 20), window(2, "bare", 20)},
         {{1, false}, {2, false}}},
        {"one process shows two windows, another one",
         {window(1, "entry", 10), window(2, "entry", 10), window(3, "entry", 11)},
         {{1, false}, {2, false}, {3, true}}},
        {"the browser never",
         {window(1, "com.google.Chrome", 30), window(2, "com.google.Chrome", 31)},
         {}},
        {"a window without an app or a process", {window(1, "", 20), window(2, "bare", 0)}, {}},
        {"a process whose command cannot be read", {window(1, "bare", 99)}, {}},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        auto windows = example.windows;
        // Counts the reads of each process, to show that windows sharing a pid share one reading.
        std::map<std::int32_t, int> reads;
        addLaunchCommands(windows,
                          {.hasAppEntry = [](const std::string& id) { return id != "bare"; },
                           .commandLine = [&](std::int32_t pid) -> std::optional<LaunchCommand> {
                               ++reads[pid];
                               // Process 99 belongs to an app without an entry, so the failed read
                               // is the one reason its window keeps no command.
                               if (pid == 99)
                                   return std::nullopt;
                               return commandOf(pid);
                           }});
        for (const auto& saved : windows) {
            SCOPED_TRACE(saved.id);
            const auto kept = example.kept.find(saved.id);
            // This has to be an ASSERT: it leaves the test on a mismatch, and the lines below
            // would otherwise read through the end iterator of the map.
            ASSERT_EQ(saved.launchCommand.has_value(), kept != example.kept.end());
            if (!saved.launchCommand)
                continue;
            EXPECT_EQ(saved.launchCommand->executable, commandOf(saved.pid).executable);
            EXPECT_EQ(saved.launchCommand->windowOwnsProcess, kept->second);
        }
        // Processes that were not asked for have no count and pass. Two windows of process 20 must
        // still give a count of 1.
        for (const auto& [pid, count] : reads)
            EXPECT_EQ(count, 1) << "process " << pid << " read once";
    }
}

// The executable stands in for the first argument, so "xterm" is not repeated after the path.
// Words with a space or a dollar sign are put in single quotes and an empty word becomes ''. A
// single quote closes the quoting, follows as \' and opens it again. Plain punctuation and
// accented letters stay bare.
TEST(LaunchCommand, ReadsAsAUserWouldTypeIt) {
    const LaunchCommand command{
        .executable = "/usr/bin/xterm",
        .arguments = {"xterm", "-T", "Build log", "", "it's", "a=b,c:d", "$HOME", "Café"}};
    EXPECT_EQ(command.displayText(),
              "/usr/bin/xterm -T 'Build log' '' 'it'\\''s' a=b,c:d '$HOME' Café");
}

} // namespace
} // namespace wynfold
