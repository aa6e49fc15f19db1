// A process killed at any moment of a save leaves setups.json and the settings either as they
// were or as the save made them, whole; the next start removes what the cut write left behind
// and is never refused. The saving process kills itself with a timer at a random moment, so
// this test waits on nothing but its end. WYNFOLD_CRASH_KILLS sets how many kills (200 by
// default; scripts/crash-consistency runs thousands).
#include "App/SavingProcess/SavedVersions.h"
#include "TestSupport/TemporaryFolder.h"
#include "Wynfold/App/SingleInstance.h"
#include "WynfoldCore/Setups/SetupsFile.h"
#include "WynfoldCore/Storage/FileReading.h"
#include "WynfoldCore/Storage/UserDefaults.h"
#include "WynfoldCore/Storage/WynfoldPersistence.h"

#include <QCoreApplication>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <iostream>
#include <random>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace wynfold {
namespace {

using testing::TemporaryFolder;

int killCount() {
    const char* text = std::getenv("WYNFOLD_CRASH_KILLS");
    return text ? std::atoi(text) : 200;
}

// The saving process in its serving mode, talked to through its standard input and output.
class SavingProcess {
public:
    SavingProcess(const std::filesystem::path& data, const std::filesystem::path& settings) {
        int input[2], output[2];
        if (::pipe2(input, O_CLOEXEC) != 0 || ::pipe2(output, O_CLOEXEC) != 0)
            return;
        std::vector<std::string> arguments{WYNFOLD_SAVING_PROCESS, "serve", data.string(),
                                           settings.string()};
        std::vector<char*> argv;
        for (auto& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        bool prepared = posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO) == 0 &&
                        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO) == 0;
        if (prepared && posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(input[0]);
        ::close(output[1]);
        commands_ = ::fdopen(input[1], "w");
        answers_ = ::fdopen(output[0], "r");
    }
    ~SavingProcess() {
        if (commands_)
            std::fclose(commands_); // ends its loop
        if (answers_)
            std::fclose(answers_);
        int status = 0;
        if (pid_ > 0)
            ::waitpid(pid_, &status, 0);
    }

    // The line it answers with; empty when it has ended.
    std::string answer() {
        char line[256];
        if (!answers_ || !std::fgets(line, sizeof line, answers_))
            return {};
        return line;
    }

    // Saves until killed after `microseconds`; how the saver ended (a wait status).
    int saveUntilKilled(long microseconds) {
        std::fprintf(commands_, "save %ld\n", microseconds);
        std::fflush(commands_);
        const auto line = answer();
        return line.starts_with("ended ") ? std::stoi(line.substr(6)) : -1;
    }

private:
    pid_t pid_ = 0;
    FILE* commands_ = nullptr;
    FILE* answers_ = nullptr;
};

std::size_t temporaryFilesIn(const std::filesystem::path& folder) {
    std::size_t count = 0;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error))
        count += WynfoldPersistence::isTemporaryFileName(entry->path().filename().string());
    return count;
}

TEST(CrashConsistency, AKillAtAnyMomentOfASaveLosesNothingAndNeverBlocksTheNextStart) {
    int argc = 0;
    QCoreApplication application(argc, nullptr);
    // In memory where the system offers it: a kill tests the order of the writer's steps, which
    // the disk's speed only slows down.
    std::error_code noMemoryFolder;
    TemporaryFolder folder(std::filesystem::is_directory("/dev/shm", noMemoryFolder)
                               ? std::filesystem::path("/dev/shm")
                               : std::filesystem::temp_directory_path());
    const auto data = folder / "Vantrel";
    const auto settings = folder / "settings";
    // The bytes of each version as the saving process writes them.
    const std::string versions[] = {
        WynfoldPersistence::encode(SetupsFile::encode(testing::savedVersion(1))).value(),
        WynfoldPersistence::encode(SetupsFile::encode(testing::savedVersion(2))).value()};
    SavingProcess saving(data, settings);
    const auto ready = saving.answer();
    ASSERT_TRUE(ready.starts_with("ready ")) << "the saving process did not start";
    // From the start of the first save to the third one.
    const long oneSave = std::max(1L, std::stol(ready.substr(6)));
    const auto seed = std::random_device()();
    std::mt19937 random(seed);
    std::uniform_int_distribution<long> moment(0, 3 * oneSave);
    int cutShort = 0;

    const int kills = killCount();
    for (int kill = 0; kill < kills; ++kill) {
        const auto when = moment(random);
        const auto status = saving.saveUntilKilled(when);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the saver did not run until killed (status " << status << "), kill " << kill
            << " at " << when << " µs, seed " << seed;

        // The next start gets the folder at once, then clears what the cut write left.
        const auto instance =
            SingleInstance::claim(data, folder / "runtime", {.answer = {}, .starting = {}});
        ASSERT_TRUE(instance) << "the next start was refused after kill " << kill;
        cutShort += temporaryFilesIn(data) + temporaryFilesIn(settings) > 0;
        WynfoldPersistence::removeStaleTemporaryFiles(data);
        WynfoldPersistence::removeStaleTemporaryFiles(settings);
        EXPECT_EQ(temporaryFilesIn(data) + temporaryFilesIn(settings), 0u);

        const auto bytes = readWholeFile(data / "setups.json", largeStoredFileLimit);
        ASSERT_TRUE(bytes) << bytes.error().description();
        if (bytes.value()) {
            ASSERT_TRUE(**bytes == versions[0] || **bytes == versions[1])
                << "setups.json is not one version whole after kill " << kill << " at " << when
                << " µs, seed " << seed;
        }
        const auto defaults = UserDefaults::persistent("app.wynfold", settings);
        ASSERT_FALSE(defaults.loadProblem()) << *defaults.loadProblem();
    }
    // Shows that kills did land inside writes, not only between them.
    std::cout << kills << " kills at up to " << 3 * oneSave << " µs, " << cutShort
              << " of them in the middle of a write (seed " << seed << ")\n";
    EXPECT_GT(cutShort, 0) << "no kill landed inside a write";
}

} // namespace
} // namespace wynfold
