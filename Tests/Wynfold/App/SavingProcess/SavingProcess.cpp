// A process that holds a data folder as the app does and saves without end, for tests that end
// it at random moments:
//
//   wynfold-saving-process hold <data folder>
//       takes the folder's lock, prints "held" and waits to be killed
//   wynfold-saving-process serve <data folder> <settings folder>
//       prints "ready <microseconds one save takes>", then for each line "save <microseconds>"
//       it reads, forks a saver that takes the folder's lock and writes setups.json and a
//       settings file over and over until a timer kills it (SIGKILL) after that long, and
//       prints "ended <wait status>". Forking spares each saver the start of a new program, so
//       that hundreds of kills take seconds.
//
// A saver that finds the folder held by another process exits with 3.
#include "SavedVersions.h"
#include "Wynfold/App/DataFolderLock.h"
#include "WynfoldCore/Setups/SetupsFile.h"
#include "WynfoldCore/Storage/UserDefaults.h"
#include "WynfoldCore/Storage/WynfoldPersistence.h"

#include <chrono>
#include <csignal>
#include <ctime>
#include <iostream>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <variant>

namespace {

using namespace wynfold;

constexpr int heldElsewhere = 3;
constexpr int misused = 2;

// Kills this process with SIGKILL after `microseconds`, wherever it is then.
bool armKill(long microseconds) {
    sigevent event{};
    event.sigev_notify = SIGEV_SIGNAL;
    event.sigev_signo = SIGKILL;
    timer_t timer{};
    if (timer_create(CLOCK_MONOTONIC, &event, &timer) != 0)
        return false;
    itimerspec when{};
    when.it_value.tv_sec = microseconds / 1'000'000;
    when.it_value.tv_nsec = (microseconds % 1'000'000) * 1000 + 1;
    return timer_settime(timer, 0, &when, nullptr) == 0;
}

bool holdsFolder(const std::filesystem::path& data) {
    // Kept until the process ends.
    static std::optional<DataFolderLock> held;
    auto taken = DataFolderLock::take(data, "", std::chrono::seconds(1));
    if (!std::holds_alternative<DataFolderLock>(taken))
        return false;
    held.emplace(std::get<DataFolderLock>(std::move(taken)));
    return true;
}

// Two versions encoded once: the saver spends its time writing, where a kill matters.
struct Versions {
    std::string setups[2] = {
        WynfoldPersistence::encode(SetupsFile::encode(testing::savedVersion(1))).value(),
        WynfoldPersistence::encode(SetupsFile::encode(testing::savedVersion(2))).value()};
};

void saveOnce(const Versions& versions, int version, const std::filesystem::path& data,
              UserDefaults& settings) {
    (void)WynfoldPersistence::writeBytes(versions.setups[version % 2], data / "setups.json");
    (void)settings.set("savedVersion", std::int64_t{version});
}

[[noreturn]] void saveUntilKilled(const Versions& versions, const std::filesystem::path& data,
                                  const std::filesystem::path& settingsFolder, long microseconds) {
    if (!holdsFolder(data))
        ::_exit(heldElsewhere);
    auto settings = UserDefaults::persistent("app.wynfold", settingsFolder);
    if (!armKill(microseconds))
        ::_exit(misused);
    for (int version = 0;; ++version)
        saveOnce(versions, version, data, settings);
}

int serve(const std::filesystem::path& data, const std::filesystem::path& settingsFolder) {
    const Versions versions;
    // One save beside the folders, timed, so that the test knows how long one takes.
    const auto scratch = data.string() + " timing";
    auto scratchSettings = UserDefaults::persistent("app.wynfold", scratch);
    const auto begin = std::chrono::steady_clock::now();
    saveOnce(versions, 0, scratch, scratchSettings);
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - begin);
    std::filesystem::remove_all(scratch);
    std::cout << "ready " << took.count() << std::endl;

    for (std::string word; std::cin >> word && word == "save";) {
        long microseconds = 0;
        std::cin >> microseconds;
        const pid_t saver = ::fork();
        if (saver == 0)
            saveUntilKilled(versions, data, settingsFolder, microseconds);
        int status = -1;
        while (saver > 0 && ::waitpid(saver, &status, 0) < 0 && errno == EINTR) {
        }
        std::cout << "ended " << status << std::endl;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 2 ? argv[1] : "";
    if (mode == "hold" && argc == 3) {
        if (!holdsFolder(argv[2]))
            return heldElsewhere;
        std::cout << "held" << std::endl;
        while (true)
            ::pause();
    }
    if (mode == "serve" && argc == 4)
        return serve(argv[2], argv[3]);
    return misused;
}
