// Exactly one instance runs on a data folder, however the later starts reach it (another runtime
// folder, a symbolic link, the same moment), and a lock left by a killed process never stands
// in the way of the next start.
#include "Support/ChildProcess.h"
#include "TestSupport/TemporaryFolder.h"
#include "Wynfold/App/WynfoldApp.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <atomic>
#include <barrier>
#include <csignal>
#include <gtest/gtest.h>

namespace wynfold {
namespace {

using namespace std::chrono_literals;
using testing::TemporaryFolder;

// An instance that answers later starts from a thread of its own, as it would from its own
// process, while the test's thread starts the later ones.
class AnsweringInstance {
public:
    AnsweringInstance() {
        context_.moveToThread(&thread_);
        thread_.start();
    }
    ~AnsweringInstance() {
        run([&] { instance_.reset(); });
        thread_.quit();
        thread_.wait();
    }

    // Claims on the instance's thread; whether it holds the folder now.
    bool claim(const std::filesystem::path& data, const std::filesystem::path& runtime) {
        run([&] {
            auto claimed = SingleInstance::claim(data, runtime);
            if (!claimed)
                return;
            instance_ = std::move(claimed).value();
            QObject::connect(instance_.get(), &SingleInstance::activationRequested,
                             [this] { ++activations; });
        });
        return instance_ != nullptr;
    }

    std::atomic<int> activations = 0;

private:
    void run(const std::function<void()>& work) {
        QMetaObject::invokeMethod(&context_, work, Qt::BlockingQueuedConnection);
    }

    QThread thread_;
    QObject context_;
    std::unique_ptr<SingleInstance> instance_;
};

struct SingleInstanceStart : ::testing::Test {
    int argc = 0;
    QCoreApplication application{argc, nullptr};
    TemporaryFolder folder;
    std::filesystem::path data = folder / "Vantrel";
};

TEST_F(SingleInstanceStart, OtherRuntimeFoldersAndSymbolicLinksReachTheOneInstance) {
    AnsweringInstance first;
    ASSERT_TRUE(first.claim(data, folder / "runtime-one"));
    std::filesystem::create_directory_symlink(data, folder / "Linked");

    for (const auto& [path, runtime] : {std::pair{data, folder / "runtime-two"},
                                        std::pair{folder / "Linked", folder / "runtime-one"},
                                        std::pair{folder / "Linked", folder / "runtime-three"}}) {
        const auto later = SingleInstance::claim(path, runtime);
        ASSERT_FALSE(later) << path << " with " << runtime;
        EXPECT_EQ(later.error().message(),
                  "Wynfold is already running. Its window is in front now.");
    }
    EXPECT_EQ(first.activations, 3);
}

TEST_F(SingleInstanceStart, TheAppStartsNoSecondModelThroughALinkOrAnotherRuntimeFolder) {
    std::filesystem::create_directories(data);
    std::filesystem::create_directory_symlink(data, folder / "Linked");
    const auto settings = [&](const std::filesystem::path& path,
                              const std::filesystem::path& runtime) {
        return WynfoldApp::Settings{.folders = {.data = path, .settings = folder / "settings"},
                                    .runtimeFolder = runtime,
                                    .instanceAnswerTime = 0ms,
                                    .backend = BackendRequest::simulated,
                                    .systemLibraryPath = WYNFOLD_SKYLIGHT,
                                    .operatingSystem = "Simulated OS 1.0"};
    };
    const auto first =
        WynfoldApp::start(settings(data, folder / "runtime-one"), BackendOpeners::builtIn());
    ASSERT_TRUE(first) << first.error();

    const auto second = WynfoldApp::start(settings(folder / "Linked", folder / "runtime-two"),
                                          BackendOpeners::builtIn());
    ASSERT_FALSE(second);
    EXPECT_EQ(second.error(), AlreadyRunning{}.message()) << "the first one is busy in this test";
}

TEST_F(SingleInstanceStart, StartsAtTheSameMomentMeetAndTheLaterOneIsAnswered) {
    for (int round = 0; round < 20; ++round) {
        const auto roundData = folder / ("Vantrel " + std::to_string(round));
        AnsweringInstance one, two;
        std::barrier together(2);
        bool oneHolds = false;
        std::thread other([&] {
            together.arrive_and_wait();
            oneHolds = one.claim(roundData, folder / "runtime-one");
        });
        together.arrive_and_wait();
        const bool twoHolds = two.claim(roundData, folder / "runtime-two");
        other.join();

        ASSERT_NE(oneHolds, twoHolds) << "exactly one holds the folder, round " << round;
        EXPECT_EQ(one.activations + two.activations, 1)
            << "the later one was answered, round " << round;
    }
}

TEST_F(SingleInstanceStart, AMissingOrUnusableRuntimeFolderIsNeverTakenForAnotherInstance) {
    testing::writeFile(folder / "a file", "not a folder");
    int round = 0;
    for (const auto& runtime : {folder / "missing/runtime", folder / "a file/runtime"}) {
        const auto roundData = folder / ("Vantrel " + std::to_string(round++));
        AnsweringInstance first;
        ASSERT_TRUE(first.claim(roundData, runtime)) << runtime;

        const auto later = SingleInstance::claim(roundData, runtime);
        ASSERT_FALSE(later);
        EXPECT_TRUE(later.error().broughtForward) << "another folder was chosen for " << runtime;
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder / "missing/runtime"));
}

TEST_F(SingleInstanceStart, ALockLeftByAKilledProcessDoesNotDelayTheNextStart) {
    auto holder = testing::ChildProcess::start({WYNFOLD_SAVING_PROCESS, "hold", data.string()}, {});
    ASSERT_TRUE(holder);
    ASSERT_EQ(holder->readLine(testing::patience), "held");
    const auto whileHeld = SingleInstance::claim(data, folder / "runtime", 0ms);
    ASSERT_FALSE(whileHeld) << "the other process holds the folder";
    EXPECT_FALSE(whileHeld.error().broughtForward) << "it published no address";

    ::kill(holder->pid(), SIGKILL);
    holder->waitForExit(testing::patience);

    EXPECT_TRUE(SingleInstance::claim(data, folder / "runtime", 0ms));
}

} // namespace
} // namespace wynfold
