// Exactly one instance runs on a data folder, however the later starts reach it (another runtime
// folder, a symbolic link, the same moment), whatever stands where its lock file goes, and a
// lock left by a killed process never stands in the way of the next start. A later start is
// answered truly: it waits for an instance that is still starting, and takes the folder when
// that one ends instead. A folder put in place of a renamed one, or reached through a link
// re-pointed meanwhile, is not a second instance's: the running one is met, and it writes there
// only once it could take the folder over, and then writes everything it keeps there. Without a
// runtime folder, what another user left in the temporary folder stands in no start's way; the
// folder of the user's own there is made only then, and one that is unsafe is never used and is
// named, with why and what to do, to a start that cannot reach the running instance.
#include "App/SavingProcess/SavedVersions.h"
#include "Support/ChildProcess.h"
#include "Support/X11Session.h"
#include "TestSupport/ScopedEnvironment.h"
#include "TestSupport/TemporaryFolder.h"
#include "Wynfold/App/WynfoldApp.h"
#include "WynfoldCore/Setups/SetupsFile.h"

#include <QCoreApplication>
#include <QLocalServer>
#include <QMetaObject>
#include <QThread>
#include <atomic>
#include <barrier>
#include <csignal>
#include <future>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace wynfold {
namespace {

using namespace std::chrono_literals;
using testing::TemporaryFolder;
using testing::X11Session;

const std::string broughtForward = "Wynfold is already running. Its window is in front now.";

// What a claim that did not get the folder says.
std::string refusal(const Result<std::unique_ptr<SingleInstance>, InstanceRefusal>& claimed) {
    return claimed ? "(it got the folder)" : messageOf(claimed.error());
}

// An instance that answers later starts from a thread of its own, as it would from its own
// process, while the test's thread starts the later ones.
class AnsweringInstance {
public:
    enum class Start { finished, underWay };

    AnsweringInstance() {
        context_.moveToThread(&thread_);
        thread_.start();
    }
    ~AnsweringInstance() {
        end();
        thread_.quit();
        thread_.wait();
    }

    // Claims on the instance's thread; whether it holds the folder now. Until its start has
    // finished it answers nobody.
    bool claim(const std::filesystem::path& data, const std::filesystem::path& runtime,
               Start start = Start::finished) {
        run([&] {
            auto claimed = SingleInstance::claim(data, runtime);
            if (!claimed)
                return;
            instance_ = std::move(claimed).value();
            QObject::connect(instance_.get(), &SingleInstance::activationRequested,
                             [this] { ++activations; });
            if (start == Start::finished)
                instance_->answerRequests();
        });
        return instance_ != nullptr;
    }
    void finishStart() {
        run([&] { instance_->answerRequests(); });
    }
    // Ends as its process would: the folder is free again.
    void end() {
        run([&] { instance_.reset(); });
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
    std::filesystem::path lockFile = data / ".instance.lock";

    // How the app starts on `path` with its socket and path locks in `runtime`, on the simulated
    // desktop, not waiting for an instance that runs.
    WynfoldApp::Settings appSettings(const std::filesystem::path& runtime,
                                     const std::filesystem::path& path) const {
        return WynfoldApp::Settings{.folders = {.data = path, .settings = folder / "settings"},
                                    .runtimeFolder = runtime,
                                    .instanceAnswerTime = 0ms,
                                    .instanceStartPatience = 0ms,
                                    .backend = BackendRequest::simulated,
                                    .systemLibraryPath = WYNFOLD_SKYLIGHT,
                                    .operatingSystem = "Simulated OS 1.0"};
    }
    WynfoldApp::Settings appSettings(const std::filesystem::path& runtime) const {
        return appSettings(runtime, data);
    }

    // Whether each of two instances holds `roundData` after both claimed it at the same moment,
    // through runtime folders of their own.
    std::pair<bool, bool> claimTogether(AnsweringInstance& one, AnsweringInstance& two,
                                        const std::filesystem::path& roundData) {
        std::barrier together(2);
        bool oneHolds = false;
        std::thread other([&] {
            together.arrive_and_wait();
            oneHolds = one.claim(roundData, folder / "runtime-one");
        });
        together.arrive_and_wait();
        const bool twoHolds = two.claim(roundData, folder / "runtime-two");
        other.join();
        return {oneHolds, twoHolds};
    }
};

TEST_F(SingleInstanceStart, OtherRuntimeFoldersAndSymbolicLinksReachTheOneInstance) {
    AnsweringInstance first;
    ASSERT_TRUE(first.claim(data, folder / "runtime-one"));
    std::filesystem::create_directory_symlink(data, folder / "Linked");

    for (const auto& [path, runtime] : {std::pair{data, folder / "runtime-two"},
                                        std::pair{folder / "Linked", folder / "runtime-one"},
                                        std::pair{folder / "Linked", folder / "runtime-three"}}) {
        const auto later = SingleInstance::claim(path, runtime);
        EXPECT_EQ(refusal(later), broughtForward) << path << " with " << runtime;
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
                                    .instanceStartPatience = 0ms,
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

TEST_F(SingleInstanceStart, AFolderPutInPlaceOfTheRenamedOneMeetsTheRunningInstance) {
    AnsweringInstance first;
    ASSERT_TRUE(first.claim(data, folder / "runtime"));
    std::filesystem::rename(data, folder / "Vantrel.old");
    std::filesystem::create_directories(data);

    EXPECT_EQ(refusal(SingleInstance::claim(data, folder / "runtime")), broughtForward);
    EXPECT_EQ(first.activations, 1);
}

TEST_F(SingleInstanceStart, AnAppWhoseFolderWasReplacedWritesOnlyIntoAFolderItCanTakeOver) {
    // A backup put back while the app runs: the folder is renamed and another one, with its own
    // setups, takes its place.
    const auto settings = [&](const std::filesystem::path& runtime) {
        return WynfoldApp::Settings{.folders = {.data = data, .settings = folder / "settings"},
                                    .runtimeFolder = runtime,
                                    .instanceAnswerTime = 0ms,
                                    .instanceStartPatience = 0ms,
                                    .backend = BackendRequest::simulated,
                                    .systemLibraryPath = WYNFOLD_SKYLIGHT,
                                    .operatingSystem = "Simulated OS 1.0"};
    };
    auto first = WynfoldApp::start(settings(folder / "runtime-one"), BackendOpeners::builtIn());
    ASSERT_TRUE(first) << first.error();
    auto& guide = (*first)->model().guide();
    const auto old = folder / "Vantrel.old";
    std::filesystem::rename(data, old);
    std::filesystem::create_directories(data);
    testing::writeFile(data / "setups.json", "[]");

    const auto second =
        WynfoldApp::start(settings(folder / "runtime-one"), BackendOpeners::builtIn());
    ASSERT_FALSE(second) << "a second model on the folder";
    EXPECT_EQ(second.error(), AlreadyRunning{}.message()) << "the first one is busy in this test";

    guide.deferOnboarding();
    EXPECT_FALSE(std::filesystem::exists(data / "onboarding.json"));
    EXPECT_EQ(testing::readFile(data / "setups.json"), "[]");
    EXPECT_THAT(guide.onboardingError().value_or(""),
                ::testing::HasSubstr(
                    "Wynfold no longer saves to its data folder " + data.string() +
                    ", because the folder was replaced while Wynfold was running and the new "
                    "folder holds saved setups of its own. Your setups as Wynfold last saved "
                    "them are in " +
                    old.string() + ". Quit Wynfold and start it again to use the new folder."));

    // Emptied, the folder holds nothing a write would replace: the app takes it over.
    std::filesystem::remove(data / "setups.json");
    guide.deferOnboarding();
    EXPECT_TRUE(std::filesystem::exists(data / "onboarding.json"));
    const auto third =
        WynfoldApp::start(settings(folder / "runtime-two"), BackendOpeners::builtIn());
    ASSERT_FALSE(third) << "the app holds the folder it writes into";
}

TEST_F(SingleInstanceStart, AnAppWhoseNewFolderAnotherWynfoldHoldsSaysSoAndNotToTryAgain) {
    auto first = WynfoldApp::start(appSettings(folder / "runtime-one"), BackendOpeners::builtIn());
    ASSERT_TRUE(first) << first.error();
    const auto old = folder / "Vantrel.old";
    std::filesystem::rename(data, old);
    std::filesystem::create_directories(data);
    testing::writeFile(data / "setups.json", "[]");
    // Another Wynfold on the new folder, started where the lock of the path could not lead it to
    // the first one (another runtime folder), holds it.
    auto other = testing::ChildProcess::start({WYNFOLD_SAVING_PROCESS, "hold", data.string()}, {});
    ASSERT_TRUE(other);
    ASSERT_EQ(other->readLine(testing::patience), "held");

    auto& guide = (*first)->model().guide();
    guide.deferOnboarding();

    EXPECT_EQ(guide.onboardingError(),
              "Could not save guide progress. Wynfold no longer saves to its data folder " +
                  data.string() +
                  ", because the folder was replaced while Wynfold was running and another "
                  "Wynfold uses the new folder now. Your setups as Wynfold last saved them are "
                  "in " +
                  old.string() + ". Quit this Wynfold and use the other one.");
    EXPECT_FALSE(std::filesystem::exists(data / "onboarding.json"));
    EXPECT_EQ(testing::readFile(data / "setups.json"), "[]");
}

TEST_F(SingleInstanceStart, AFolderTheAppTakesOverReceivesEverythingTheAppKeepsThere) {
    // Whichever write takes the new folder over, the next start finds the setups, the guide as
    // it was left, and the latest report.
    for (const bool byTheGuide : {false, true}) {
        SCOPED_TRACE(byTheGuide ? "taken over by the guide" : "taken over by a rename");
        const auto path = folder / (byTheGuide ? "Vantrel guide" : "Vantrel rename");
        auto setups = testing::savedVersion(1);
        setups.resize(1);
        ASSERT_TRUE(WynfoldPersistence::write(SetupsFile::encode(setups), path / "setups.json"));
        const auto settings = appSettings(folder / "runtime", path);
        {
            auto app = WynfoldApp::start(settings, BackendOpeners::builtIn());
            ASSERT_TRUE(app) << app.error();
            auto& model = (*app)->model();
            model.guide().deferOnboarding();
            model.saveReport();
            std::filesystem::rename(path, path.string() + ".old");
            std::filesystem::create_directories(path);

            if (byTheGuide)
                model.guide().deferOnboarding();
            else
                ASSERT_TRUE(model.library().renameSetup(setups[0].id, "Renamed"));
            QCoreApplication::sendPostedEvents();

            for (const auto* file : {"setups.json", "onboarding.json", "latest-check.json"})
                EXPECT_TRUE(std::filesystem::exists(path / file)) << file;
        }
        auto next = WynfoldApp::start(settings, BackendOpeners::builtIn());
        ASSERT_TRUE(next) << next.error();
        EXPECT_FALSE((*next)->model().guide().onboarding().isPresented())
            << "the guide was left for later";
        ASSERT_EQ((*next)->model().library().setups().size(), 1u);
        EXPECT_EQ((*next)->model().library().setups()[0].name,
                  byTheGuide ? setups[0].name : "Renamed");
    }
}

TEST_F(SingleInstanceStart, ALinkRePointedWhileTheInstanceRunsLeadsTheNextStartToIt) {
    // The data folder's path is a link; while the instance runs, it is pointed at another folder.
    std::filesystem::create_directories(folder / "Vantrel one");
    std::filesystem::create_directories(folder / "Vantrel two");
    std::filesystem::create_directory_symlink(folder / "Vantrel one", data);
    AnsweringInstance first;
    ASSERT_TRUE(first.claim(data, folder / "runtime"));
    std::filesystem::remove(data);
    std::filesystem::create_directory_symlink(folder / "Vantrel two", data);

    EXPECT_EQ(refusal(SingleInstance::claim(data, folder / "runtime")), broughtForward);
    EXPECT_EQ(first.activations, 1);
}

TEST_F(SingleInstanceStart, WithoutARuntimeFolderWhatAnotherUserLeftInTheTemporaryFolderIsNoBar) {
    // The runtime folder cannot be used, so the instance keeps its socket and the locks of its
    // path in the temporary folder, which every user may write to.
    const auto shared = folder / "tmp";
    std::filesystem::create_directories(shared);
    std::filesystem::permissions(shared,
                                 std::filesystem::perms::all | std::filesystem::perms::sticky_bit);
    testing::ScopedEnvironment environment;
    environment.set("TMPDIR", shared.string());
    testing::writeFile(folder / "a file", "");
    const auto runtime = folder / "a file" / "runtime";
    const auto own = shared / ("wynfold-" + std::to_string(::geteuid()));
    // The names of the path's locks, as a first start made them; what it left goes.
    std::vector<std::string> pathLocks;
    {
        AnsweringInstance earlier;
        ASSERT_TRUE(earlier.claim(data, runtime));
        std::vector<std::filesystem::path> made;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(shared))
            if (entry.path().filename().string().ends_with("-path"))
                made.push_back(entry.path());
        ASSERT_FALSE(made.empty());
        for (const auto& lock : made) {
            pathLocks.push_back(lock.filename().string());
            std::filesystem::remove_all(lock);
        }
    }
    // Another user's: as root, the processes run as nobody, so that what they make is not ours.
    std::vector<std::string> asAnotherUser;
    if (::geteuid() == 0) {
        std::filesystem::permissions(folder.path(), std::filesystem::perms::others_exec,
                                     std::filesystem::perm_options::add);
        asAnotherUser = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    }
    // A process of that user that holds each lock where it finds it and never answers.
    const auto holdAll = [&](const std::filesystem::path& in) {
        std::vector<std::unique_ptr<testing::ChildProcess>> holders;
        for (const auto& name : pathLocks) {
            auto command = asAnotherUser;
            command.insert(command.end(), {WYNFOLD_SAVING_PROCESS, "hold", (in / name).string()});
            holders.push_back(testing::ChildProcess::start(command, {}));
            EXPECT_EQ(holders.back()->readLine(testing::patience), "held") << in / name;
        }
        return holders;
    };
    const struct {
        const char* where;
        std::filesystem::path in;
    } cases[] = {
        {"in the temporary folder itself", shared},
        {"in a folder named as the user's own but open to everyone", own},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.where);
        std::filesystem::remove_all(own);
        const auto holders = holdAll(example.in);
        if (std::filesystem::exists(own))
            std::filesystem::permissions(own, std::filesystem::perms::all);

        const auto claimed = SingleInstance::claim(data, runtime, {.answer = 0ms, .starting = 0ms});
        EXPECT_TRUE(claimed) << refusal(claimed);
    }
}

TEST_F(SingleInstanceStart, TheTemporaryFolderIsMadeOnlyWhenTheRuntimeFolderCannotBeUsed) {
    const auto shared = folder / "tmp";
    std::filesystem::create_directories(shared);
    testing::ScopedEnvironment environment;
    environment.set("TMPDIR", shared.string());
    const auto own = shared / ("wynfold-" + std::to_string(::geteuid()));
    testing::writeFile(folder / "a file", "");
    {
        AnsweringInstance first;
        ASSERT_TRUE(first.claim(data, folder / "runtime"));
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(own)))
            << "the runtime folder serves";
    }
    AnsweringInstance second;
    ASSERT_TRUE(second.claim(data, folder / "a file" / "runtime"));
    EXPECT_TRUE(std::filesystem::is_directory(own)) << "made once it stands in";
}

TEST_F(SingleInstanceStart, AnUnsafeTemporaryFolderIsNamedWithWhyAndWhatToDo) {
    // Without a runtime folder both starts would meet in the temporary folder, but the folder
    // found there is unsafe: neither uses it, and the later start says so instead of blaming
    // the running one.
    const auto shared = folder / "tmp";
    std::filesystem::create_directories(shared);
    testing::ScopedEnvironment environment;
    environment.set("TMPDIR", shared.string());
    testing::writeFile(folder / "a file", "");
    const auto runtime = folder / "a file" / "runtime";
    const auto own = shared / ("wynfold-" + std::to_string(::geteuid()));
    const auto unsafe = [&](const std::string& why, const std::string& whatToDo) {
        return "Wynfold is already running, but it cannot be reached, because " + own.string() +
               " " + why + ", so Wynfold does not use it. " + whatToDo + " " + own.string() +
               ", then quit the running Wynfold and start it again. Your saved setups are "
               "unchanged.";
    };
    struct Case {
        const char* name;
        std::function<void()> make;
        std::string refusal;
    };
    std::vector<Case> cases{
        {"open to everyone",
         [&] {
             std::filesystem::create_directory(own);
             std::filesystem::permissions(own, std::filesystem::perms::all);
         },
         unsafe("is open to other users", "Remove")},
        {"a link to a folder of the user's",
         [&] {
             std::filesystem::create_directories(folder / "elsewhere");
             std::filesystem::create_directory_symlink(folder / "elsewhere", own);
         },
         unsafe("is a symbolic link", "Remove")},
        {"a file", [&] { testing::writeFile(own, ""); }, unsafe("is not a folder", "Remove")},
    };
    if (::geteuid() == 0)
        cases.push_back({"another user's",
                         [&] {
                             std::filesystem::create_directory(own);
                             std::filesystem::permissions(own, std::filesystem::perms::owner_all);
                             ASSERT_EQ(::chown(own.c_str(), 65534, 65534), 0);
                         },
                         unsafe("belongs to another user", "Ask an administrator to remove")});
    int round = 0;
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        std::filesystem::remove_all(own);
        example.make();
        const auto roundData = folder / ("Vantrel " + std::to_string(round++));
        AnsweringInstance first;
        ASSERT_TRUE(first.claim(roundData, runtime));

        const auto later =
            SingleInstance::claim(roundData, runtime, {.answer = 0ms, .starting = 0ms});

        EXPECT_EQ(refusal(later), example.refusal);
        if (std::filesystem::is_directory(own)) {
            EXPECT_TRUE(std::filesystem::is_empty(own)) << "nothing was put into it";
        }
    }
}

TEST_F(SingleInstanceStart, StartsAtTheSameMomentMeetAndTheLaterOneIsAnswered) {
    for (int round = 0; round < 20; ++round) {
        const auto roundData = folder / ("Vantrel " + std::to_string(round));
        AnsweringInstance one, two;
        const auto [oneHolds, twoHolds] = claimTogether(one, two, roundData);

        ASSERT_NE(oneHolds, twoHolds) << "exactly one holds the folder, round " << round;
        EXPECT_EQ(one.activations + two.activations, 1)
            << "the later one was answered, round " << round;
    }
}

TEST_F(SingleInstanceStart, ALaterStartWaitsForAnInstanceThatIsStillStarting) {
    AnsweringInstance first;
    ASSERT_TRUE(first.claim(data, folder / "runtime-one", AnsweringInstance::Start::underWay));

    // No patience at all for an instance that has finished starting: only the wait for one
    // that is still starting can bring this start its answer.
    auto later = std::async(std::launch::async, [&] {
        return refusal(
            SingleInstance::claim(data, folder / "runtime-two", {.answer = 0ms, .starting = 1h}));
    });
    ASSERT_TRUE(X11Session::waitUntil([&] { return first.activations == 1; }))
        << "the later start asked";
    first.finishStart();

    EXPECT_EQ(later.get(), broughtForward);
}

TEST_F(SingleInstanceStart, ALaterStartTakesTheFolderWhenTheInstanceItWaitsForEnds) {
    AnsweringInstance first;
    ASSERT_TRUE(first.claim(data, folder / "runtime-one", AnsweringInstance::Start::underWay));
    auto later = std::async(std::launch::async, [&] {
        return SingleInstance::claim(data, folder / "runtime-two", {.answer = 0ms, .starting = 1h});
    });
    ASSERT_TRUE(X11Session::waitUntil([&] { return first.activations == 1; }));

    first.end();

    const auto claimed = later.get();
    EXPECT_TRUE(claimed) << refusal(claimed);
    EXPECT_FALSE(
        SingleInstance::claim(data, folder / "runtime-three", {.answer = 0ms, .starting = 0ms}))
        << "the later start holds the folder now";
}

TEST_F(SingleInstanceStart, OnlySocketsNobodyListensOnAreRemovedFromTheRuntimeFolder) {
    const auto runtime = folder / "runtime";
    std::string prefix; // the name every instance on this folder gives its socket, but its end
    {
        AnsweringInstance earlier;
        ASSERT_TRUE(earlier.claim(data, runtime));
        for (const auto& entry : std::filesystem::directory_iterator(runtime))
            prefix = entry.path().filename().string();
        ASSERT_NE(prefix.rfind('-'), std::string::npos) << prefix;
        prefix.resize(prefix.rfind('-') + 1);
    }
    // A start that listens and waits for the instance that holds the folder: when that one ends
    // it takes the folder and publishes this socket, so it must still be there.
    const auto waiting = runtime / (prefix + "waiting.socket");
    QLocalServer listening;
    ASSERT_TRUE(listening.listen(QString::fromStdString(waiting.string())));
    // One that a killed instance left: bound, never listened on.
    const auto left = runtime / (prefix + "left.socket");
    sockaddr_un address{.sun_family = AF_UNIX, .sun_path = {}};
    left.string().copy(address.sun_path, sizeof(address.sun_path) - 1);
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    ::close(descriptor);

    AnsweringInstance instance;
    ASSERT_TRUE(instance.claim(data, runtime));

    EXPECT_TRUE(std::filesystem::is_socket(waiting)) << "the waiting start's socket stays";
    EXPECT_FALSE(std::filesystem::exists(left)) << "the killed instance's socket goes";
}

TEST_F(SingleInstanceStart, AMissingOrUnusableRuntimeFolderIsNeverTakenForAnotherInstance) {
    // The temporary folder that stands in is the test's own, and goes with it.
    testing::ScopedEnvironment environment;
    environment.set("TMPDIR", folder.path().string());
    testing::writeFile(folder / "a file", "not a folder");
    int round = 0;
    for (const auto& runtime : {folder / "missing/runtime", folder / "a file/runtime"}) {
        const auto roundData = folder / ("Vantrel " + std::to_string(round++));
        AnsweringInstance first;
        ASSERT_TRUE(first.claim(roundData, runtime)) << runtime;

        const auto later = SingleInstance::claim(roundData, runtime);
        EXPECT_EQ(refusal(later), broughtForward) << "another folder was chosen for " << runtime;
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder / "missing/runtime"));
}

TEST_F(SingleInstanceStart, ALockLeftByAKilledProcessDoesNotDelayTheNextStart) {
    auto holder = testing::ChildProcess::start({WYNFOLD_SAVING_PROCESS, "hold", data.string()}, {});
    ASSERT_TRUE(holder);
    ASSERT_EQ(holder->readLine(testing::patience), "held");
    const auto whileHeld =
        SingleInstance::claim(data, folder / "runtime", {.answer = 0ms, .starting = 0ms});
    EXPECT_EQ(refusal(whileHeld), AlreadyRunning{}.message())
        << "the other process holds the folder and published no address";

    ::kill(holder->pid(), SIGKILL);
    holder->waitForExit(testing::patience);

    EXPECT_TRUE(SingleInstance::claim(data, folder / "runtime", {.answer = 0ms, .starting = 0ms}));
}

// What may stand where the lock file goes; none of it holds anything of the user's.
enum class LockFileForm { readOnly, folder, symbolicLink, fifo };

void place(LockFileForm form, const std::filesystem::path& file,
           const std::filesystem::path& elsewhere) {
    std::filesystem::create_directories(file.parent_path());
    switch (form) {
    case LockFileForm::readOnly:
        testing::writeFile(file, "");
        std::filesystem::permissions(file, std::filesystem::perms::owner_read);
        break;
    case LockFileForm::folder:
        std::filesystem::create_directory(file);
        break;
    case LockFileForm::symbolicLink:
        testing::writeFile(elsewhere, "the user's");
        std::filesystem::create_symlink(elsewhere, file);
        break;
    case LockFileForm::fifo:
        ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        break;
    }
}

TEST_F(SingleInstanceStart, ALockFileThatCannotBeUsedIsReplacedAndOneInstanceRuns) {
    int round = 0;
    for (const auto form : {LockFileForm::readOnly, LockFileForm::folder,
                            LockFileForm::symbolicLink, LockFileForm::fifo}) {
        const auto roundData = folder / ("Vantrel " + std::to_string(round));
        const auto linkTarget = folder / ("linked " + std::to_string(round++));
        place(form, roundData / ".instance.lock", linkTarget);

        AnsweringInstance first, second;
        const auto [firstHolds, secondHolds] = claimTogether(first, second, roundData);

        EXPECT_NE(firstHolds, secondHolds) << "exactly one holds the folder, form " << round;
        EXPECT_EQ(first.activations + second.activations, 1) << "the other was answered";
        EXPECT_TRUE(std::filesystem::is_regular_file(
            std::filesystem::symlink_status(roundData / ".instance.lock")));
        if (form == LockFileForm::symbolicLink) {
            EXPECT_EQ(testing::readFile(linkTarget), "the user's") << "the link's target stays";
        }
    }
}

// Two claims at the same moment on a folder whose lock file is a folder or a link: one of them
// replaces it, and the other may look for it right after it went. Each round is one such meeting;
// which of the two replaces it, and when the other looks, differs from round to round.
TEST_F(SingleInstanceStart, TwoClaimsAtOnceMeetingAnUnusableLockFileNeverRefuseTheStart) {
    constexpr int rounds = 300;
    for (const auto form : {LockFileForm::folder, LockFileForm::symbolicLink}) {
        int refused = 0;
        std::string sentence;
        for (int round = 0; round < rounds; ++round) {
            const auto tag = std::to_string(static_cast<int>(form)) + "-" + std::to_string(round);
            const auto roundData = folder / ("Vantrel " + tag);
            place(form, roundData / ".instance.lock", folder / ("linked " + tag));

            std::barrier together(2);
            const auto claim = [&] {
                together.arrive_and_wait();
                return DataFolderLock::take(roundData, "address", 5s);
            };
            auto other = std::async(std::launch::async, claim);
            const auto mine = claim();
            const auto theirs = other.get();

            for (const auto* outcome : {&mine, &theirs})
                if (const auto* unavailable = std::get_if<DataFolderLock::Unavailable>(outcome)) {
                    ++refused;
                    sentence = unavailable->sentence;
                }
            EXPECT_NE(std::holds_alternative<DataFolderLock>(mine),
                      std::holds_alternative<DataFolderLock>(theirs))
                << "exactly one holds the folder, round " << round;
        }
        EXPECT_EQ(refused, 0) << "form " << static_cast<int>(form) << ": " << sentence;
    }
}

TEST_F(SingleInstanceStart, ALockFileItsOwnerMayNotWriteIsMendedAndOneProcessHoldsTheFolder) {
    place(LockFileForm::readOnly, lockFile, {});
    // Root may write any file: as root, the starts run as another user who owns the folder.
    std::vector<std::string> command;
    if (::geteuid() == 0) {
        constexpr uid_t nobody = 65534;
        std::filesystem::permissions(folder.path(), std::filesystem::perms::others_exec,
                                     std::filesystem::perm_options::add);
        ASSERT_EQ(::chown(data.c_str(), nobody, nobody), 0);
        ASSERT_EQ(::chown(lockFile.c_str(), nobody, nobody), 0);
        command = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    }
    command.insert(command.end(), {WYNFOLD_SAVING_PROCESS, "hold", data.string()});

    auto first = testing::ChildProcess::start(command, {});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->readLine(testing::patience), "held");
    auto second = testing::ChildProcess::start(command, {});
    ASSERT_TRUE(second);
    EXPECT_EQ(second->waitForExit(testing::patience), 3) << "the folder is held by the first";
    first->stop();
}

TEST_F(SingleInstanceStart, ARunningInstancesLockFileMadeReadOnlyIsNotReplaced) {
    AnsweringInstance first;
    ASSERT_TRUE(first.claim(data, folder / "runtime-one"));
    struct stat before {};
    ASSERT_EQ(::stat(lockFile.c_str(), &before), 0);
    std::filesystem::permissions(lockFile, std::filesystem::perms::owner_read);

    EXPECT_EQ(refusal(SingleInstance::claim(data, folder / "runtime-two")), broughtForward);

    struct stat after {};
    ASSERT_EQ(::stat(lockFile.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the file its instance holds stays";
    EXPECT_EQ(after.st_mode & 0777, 0400u) << "left as it was while its instance runs";
}

TEST_F(SingleInstanceStart, WhatCannotBeReplacedRefusesTheStartAndSaysWhatToRemove) {
    std::filesystem::create_directories(lockFile);
    testing::writeFile(lockFile / "notes.txt", "the user's");

    const auto claimed = SingleInstance::claim(data, folder / "runtime");

    EXPECT_EQ(refusal(claimed), "Wynfold cannot start, because its lock file " +
                                    std::filesystem::canonical(lockFile).string() +
                                    " cannot be used. Remove it, then start Wynfold again. Your "
                                    "saved setups are unchanged.");
    EXPECT_EQ(testing::readFile(lockFile / "notes.txt"), "the user's");

    testing::writeFile(folder / "a file", "");
    EXPECT_EQ(refusal(SingleInstance::claim(folder / "a file" / "Vantrel", folder / "runtime")),
              "Wynfold cannot start, because it cannot use its data folder " +
                  (folder / "a file" / "Vantrel").string() + ". " + (folder / "a file").string() +
                  " is not a folder. Your saved setups are unchanged.");
}

} // namespace
} // namespace wynfold
