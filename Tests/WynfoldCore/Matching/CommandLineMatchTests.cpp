// Whether the command lines of a saved window and a live window's process keep them apart: only a
// saved window that kept the command of a process of its own is kept from a live window whose
// process is known to run another command.
#include "WynfoldCore/Matching/CommandLineMatch.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

// The first argument is the name the program was called by, so the program itself is given
// separately as the executable. The window owns its process by default, which a saved command
// needs before it can keep anything apart.
LaunchCommand command(std::string executable, std::vector<std::string> arguments,
                      std::string folder = "/home/user") {
    return LaunchCommand{.executable = std::move(executable),
                         .arguments = std::move(arguments),
                         .workingDirectory = std::move(folder),
                         .windowOwnsProcess = true};
}

// The reference command: the table below changes one or two parts of it at a time to show which of
// them count.
const LaunchCommand calc = command("/usr/bin/xcalc", {"xcalc", "-title", "Calc"});

// The saved process id, 100, differs from the live one, 200, as after a relaunch, while the app is
// the same on both sides. That leaves the command to decide.
SavedAssignment savedCalc(std::optional<LaunchCommand> kept) {
    SavedAssignment window{.id = 1, .pid = 100, .bundleID = "xcalc"};
    window.launchCommand = std::move(kept);
    return window;
}

// Works on its own copy, so the shared reference command keeps its owned process.
LaunchCommand sharedBy(LaunchCommand command) {
    command.windowOwnsProcess = false;
    return command;
}

// What has to agree is the executable and the arguments after the first. The second case changes
// the first argument and the folder and is still allowed, while "Calc2" for "Calc", or an extra
// "-rpn", is refused.
TEST(CommandLineMatch, KeepsApartOnlyWindowsOfAnotherCommandOfTheirOwnProcess) {
    struct Case {
        const char* name;
        std::optional<LaunchCommand> saved;
        std::optional<LaunchCommand> running; // the live window's process, when it can be read
        bool allowed;
    };
    const Case cases[] = {
        {"the same command", calc, calc, true},
        {"another name for the program and another folder", calc,
         command("/usr/bin/xcalc", {"/usr/bin/xcalc", "-title", "Calc"}, "/tmp"), true},
        {"other arguments", calc, command("/usr/bin/xcalc", {"xcalc", "-title", "Calc2"}), false},
        {"an argument more", calc, command("/usr/bin/xcalc", {"xcalc", "-title", "Calc", "-rpn"}),
         false},
        {"another program", calc, command("/usr/local/bin/xcalc", {"xcalc", "-title", "Calc"}),
         false},
        {"a command line that cannot be read", calc, std::nullopt, true},
        {"a saved window without a command", std::nullopt,
         command("/usr/bin/xcalc", {"xcalc", "-title", "Calc2"}), true},
        {"a command that opens the app for several windows", sharedBy(calc),
         command("/usr/bin/xcalc", {"xcalc", "-title", "Calc2"}), true},
    };
    for (const auto& example : cases) {
        // Made anew for each example, so that no command line carries over to the next one under
        // process 200.
        CommandLineMatch running;
        // Adding nothing is how a process whose command line could not be read is represented.
        if (example.running)
            running.add(200, *example.running);
        const RestoreWindow live{10, 200, "xcalc", Date{2000}};
        EXPECT_EQ(running.allows(savedCalc(example.saved), live), example.allowed) << example.name;
        EXPECT_TRUE(CommandLineMatch{}.allows(savedCalc(example.saved), live))
            << example.name << ": knowing no command line keeps nothing apart";
    }
}

// The arguments are the same in all cases, so the program alone decides. A known target replaces
// the saved path before the comparison: with /usr/bin/xcalc leading to /opt/xcalc/xcalc, a live
// /opt/xcalc/xcalc is allowed, but with it leading to /usr/bin/xterm it is not.
TEST(CommandLineMatch, ComparesProgramsByTheFileTheyRun) {
    // The saved program /usr/bin/xcalc; the live process runs the file the system names.
    struct Case {
        const char* name;
        std::optional<std::string> savedFile; // where /usr/bin/xcalc leads now, when known
        std::string running;
        bool allowed;
    };
    const Case cases[] = {
        {"moved since the save, a link left in its place", "/opt/xcalc/xcalc", "/opt/xcalc/xcalc",
         true},
        {"a link to another program", "/usr/bin/xterm", "/opt/xcalc/xcalc", false},
        {"not resolved: the paths alone", std::nullopt, "/usr/bin/xcalc", true},
        {"not resolved, another path", std::nullopt, "/opt/xcalc/xcalc", false},
    };
    for (const auto& example : cases) {
        CommandLineMatch running;
        running.add(200, command(example.running, {"xcalc", "-title", "Calc"}));
        if (example.savedFile)
            running.addProgramFile("/usr/bin/xcalc", *example.savedFile);
        const RestoreWindow live{10, 200, "xcalc", Date{2000}};
        EXPECT_EQ(running.allows(savedCalc(calc), live), example.allowed) << example.name;
    }
}

TEST(CommandLineMatch, AProcessStartedForASavedWindowIsAllowedForItAlone) {
    CommandLineMatch running;
    // Differs from the saved command in both program and arguments, so nothing but the record of
    // the start can allow it.
    running.add(200, command("/opt/other/xcalc", {"xcalc", "--calc"}));
    // Maps a saved window's number to the processes started for it.
    running.addStartedProcesses({{1, {200}}});
    auto other = savedCalc(calc);
    // Same command as window 1; the number is the one difference, which shows that the record goes
    // by number and not by command.
    other.id = 2;
    const RestoreWindow live{10, 200, "xcalc", Date{2000}};
    EXPECT_TRUE(running.allows(savedCalc(calc), live)) << "started for saved window 1";
    EXPECT_FALSE(running.allows(other, live)) << "not started for saved window 2";
    EXPECT_TRUE(running.hasStartedProcesses(1));
    EXPECT_FALSE(running.hasStartedProcesses(2));
}

TEST(CommandLineMatch, ReadsOnlyTheProcessesOfAppsWhoseWindowsKeptTheirOwnCommand) {
    auto terminal = savedCalc(calc);
    terminal.bundleID = "terminal";
    auto shared = savedCalc(sharedBy(calc));
    shared.bundleID = "editor";
    // Process 300 has two windows but is read once, and the window with process 0 is left out. The
    // editor's saved command is shared and the viewer has no saved window here, so 302 and 303 are
    // not read.
    const std::vector<RestoreWindow> windows{{10, 300, "terminal"}, {11, 301, "terminal"},
                                             {12, 302, "editor"},   {13, 303, "viewer"},
                                             {14, 0, "terminal"},   {15, 300, "terminal"}};
    EXPECT_EQ(
        CommandLineMatch::processesToRead({terminal, shared, savedCalc(std::nullopt)}, windows),
        (std::set<std::int32_t>{300, 301}));
    // This window has a command of its own, but no live window belongs to its app, so its program
    // is not looked up.
    auto viewer = savedCalc(command("/usr/bin/xviewer", {"xviewer"}));
    viewer.bundleID = "closed viewer";
    EXPECT_EQ(CommandLineMatch::programsToResolve({terminal, shared, viewer}, windows),
              (std::set<std::string>{"/usr/bin/xcalc"}))
        << "the programs of apps with a live window";
}

} // namespace
} // namespace wynfold
