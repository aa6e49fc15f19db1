// A running process's command line is read as the system holds it, bytes that are not UTF-8
// included, with what a wrapper set for it alone, its program named by the file it runs, which a
// link to it leads to as well; a saved command's program is refused with the fault the file
// system shows, so that a line can name it, and so is the folder it starts in.
#include "Platform/X11/ProcessCommandLine.h"
#include "Platform/X11/RunnableProgram.h"
#include "Platform/X11/StartingFolder.h"
#include "Support/ChildProcess.h"
#include "Support/X11Session.h"
#include "TestSupport/TemporaryFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace wynfold::platform::x11 {
namespace {

namespace fs = std::filesystem;
using testing::ChildProcess;
using testing::TemporaryFolder;
using testing::X11Session;

TEST(ProcessCommandLine, ReadsTheArgumentsByteForByteAndWhatAWrapperSetForTheProcessAlone) {
    // `env` sets a variable and runs a shell, which runs the program in its place under a name
    // that is not UTF-8: the program's process is the one a window would belong to, and its
    // parent (this test) never had the variable.
    const auto process = ChildProcess::start(
        {"env", "WYNFOLD_WRAPPER_TEST=1", "bash", "-c", "exec -a \"$0\" sleep 300", "caf\xE9"}, {});
    ASSERT_TRUE(process);

    // Read while the shell turns into the program, the two may be of either one: until both
    // are the program's.
    std::optional<LaunchCommand> read;
    ASSERT_TRUE(X11Session::waitUntil([&] {
        read = processCommandLine(process->pid());
        return read && read->arguments.front() == "caf\xE9" &&
               read->executable != fs::canonical("/usr/bin/bash").string();
    }));

    EXPECT_EQ(read->executable, fs::canonical("/usr/bin/sleep").string());
    EXPECT_EQ(read->arguments, (std::vector<std::string>{"caf\xE9", "300"}));
    EXPECT_EQ(read->wrapperVariables, std::vector<std::string>{"WYNFOLD_WRAPPER_TEST"});
}

TEST(ProcessCommandLine, AProgramIsTheFileItsPathLeadsToAsAProcessOfItNamesIt) {
    // A program moved and replaced by a link: a process started through the link names the
    // program by the file it runs, and the link's path leads to that file.
    TemporaryFolder folder;
    fs::create_directories(folder / "bin");
    fs::create_directories(folder / "opt");
    fs::copy_file(fs::canonical("/usr/bin/sleep"), folder / "opt" / "sleep");
    fs::create_symlink(folder / "opt" / "sleep", folder / "bin" / "sleep");
    fs::create_symlink(folder / "bin", folder / "linked-bin");
    const auto file = fs::canonical(folder / "opt" / "sleep").string();
    const auto process = ChildProcess::start({(folder / "bin" / "sleep").string(), "300"}, {});
    ASSERT_TRUE(process);
    std::optional<LaunchCommand> read;
    ASSERT_TRUE(X11Session::waitUntil([&] {
        read = processCommandLine(process->pid());
        return read && read->arguments.size() == 2;
    }));
    EXPECT_EQ(read->executable, file);

    const struct {
        std::string path;
        std::optional<std::string> file;
    } cases[] = {
        {(folder / "bin" / "sleep").string(), file},
        {(folder / "linked-bin" / "sleep").string(), file},
        {file, file},
        {(folder / "bin" / "gone").string(), std::nullopt},
        {"sleep", std::nullopt},
    };
    for (const auto& example : cases)
        EXPECT_EQ(programFile(example.path), example.file) << example.path;
}

TEST(RunnableProgram, NamesTheFaultOfAProgramThatCannotRun) {
    TemporaryFolder folder;
    const auto path = [&](const std::string& name) { return (folder / name).string(); };
    testing::writeFile(folder / "notes.txt", "text");
    fs::create_directory(folder / "folder");
    fs::create_symlink(folder / "loop-b", folder / "loop-a");
    fs::create_symlink(folder / "loop-a", folder / "loop-b");
    const struct {
        std::string program;
        std::optional<CommandProblem> problem;
    } cases[] = {
        {"/bin/sh", std::nullopt},
        {"sh", CommandProblem{CommandProblem::Kind::unusable,
                              "The program “sh” is not named by its full path."}},
        {path("gone"), CommandProblem::missingProgram(path("gone"))},
        {path("gone/below"), CommandProblem::missingProgram(path("gone/below"))},
        {path("folder"), CommandProblem::notRunnable(path("folder"))},
        {path("notes.txt"), CommandProblem::notRunnable(path("notes.txt"))},
        {path("loop-a"),
         CommandProblem::unreachable(path("loop-a"), "Too many levels of symbolic links")},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.program);
        EXPECT_EQ(programProblem({.executable = example.program, .arguments = {"p"}}),
                  example.problem);
    }
    EXPECT_EQ(CommandProblem::missingProgram(path("gone")).sentence,
              "The program “" + path("gone") + "” is not there.");
}

TEST(StartingFolder, NamesTheFaultOfAFolderACommandCannotStartIn) {
    TemporaryFolder folder;
    const auto path = [&](const std::string& name) { return (folder / name).string(); };
    testing::writeFile(folder / "notes.txt", "text");
    fs::create_directory(folder / "folder");
    fs::create_symlink(folder / "loop-b", folder / "loop-a");
    fs::create_symlink(folder / "loop-a", folder / "loop-b");
    using Kind = FolderProblem::Kind;
    const struct {
        std::string folder;
        std::optional<FolderProblem> problem;
    } cases[] = {
        {path("folder"), std::nullopt},
        {"/", std::nullopt},
        {path("gone"), FolderProblem{Kind::missing}},
        {path("notes.txt/below"), FolderProblem{Kind::missing}},
        {path("notes.txt"), FolderProblem{Kind::notAFolder}},
        {"folder", FolderProblem{Kind::notAbsolute}},
        {"", FolderProblem{Kind::notAbsolute}},
        {path("loop-a"), FolderProblem{Kind::unreachable, "Too many levels of symbolic links"}},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.folder);
        EXPECT_EQ(startingFolderProblem(example.folder), example.problem);
    }
    // The superuser enters every folder; anyone else is kept out of one closed to them.
    fs::create_directory(folder / "closed");
    fs::permissions(folder / "closed", fs::perms::none);
    EXPECT_EQ(startingFolderProblem(path("closed")),
              ::geteuid() == 0 ? std::nullopt : std::optional(FolderProblem{Kind::noPermission}));
    fs::permissions(folder / "closed", fs::perms::owner_all);
}

} // namespace
} // namespace wynfold::platform::x11
