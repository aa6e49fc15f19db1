// The start of the app before the model: where its files are, which desktop it drives, and the
// one running instance per data folder.
#include "Support/X11SessionRequirement.h"
#include "TestSupport/TemporaryFolder.h"
#include "Wynfold/App/WynfoldApp.h"
#include "WynfoldCore/Preferences/AppPreferencesMigration.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>

namespace wynfold {
namespace {

using testing::readFile;
using testing::TemporaryFolder;
using testing::writeFile;

using Variables = std::map<std::string, std::string>;

// The returned function holds a reference to the map, not a copy, so the map has to outlive it.
// Pass a named variable or a row of a table; a temporary map kept past its statement would leave
// the reference dangling.
std::function<std::optional<std::string>(std::string_view)> lookUp(const Variables& variables) {
    return [&variables](std::string_view name) -> std::optional<std::string> {
        const auto found = variables.find(std::string(name));
        // A missing name gives nullopt, while a variable set to nothing gives an empty string, so
        // the cases can tell "unset" from "set but empty".
        if (found == variables.end())
            return std::nullopt;
        return found->second;
    };
}

// Each row is an environment, a backend request and the folders expected from them. A relative or
// empty XDG value counts as unset: with HOME=/home/ada and XDG_DATA_HOME=relative, the data folder
// is /home/ada/.local/share/Vantrel. Without an absolute HOME the last two rows expect no folders,
// even where XDG_DATA_HOME is given. A simulated request puts wynfold-simulated into both paths,
// so /data becomes /data/wynfold-simulated/Vantrel.
TEST(AppFolders, FollowTheXDGRules) {
    const struct {
        Variables variables;
        BackendRequest backend;
        // nullopt here means that no folders at all are expected. A row has to fill data and
        // settings together, because the loop dereferences settings whenever data is set.
        std::optional<std::string> data;
        std::optional<std::string> settings;
    } cases[] = {
        {{{"HOME", "/home/ada"}},
         BackendRequest::automatic,
         "/home/ada/.local/share/Vantrel",
         "/home/ada/.config/wynfold"},
        {{{"HOME", "/home/ada"}, {"XDG_DATA_HOME", "/data"}, {"XDG_CONFIG_HOME", "/conf"}},
         BackendRequest::automatic,
         "/data/Vantrel",
         "/conf/wynfold"},
        {{{"HOME", "/home/ada"}, {"XDG_DATA_HOME", "relative"}, {"XDG_CONFIG_HOME", ""}},
         BackendRequest::automatic,
         "/home/ada/.local/share/Vantrel",
         "/home/ada/.config/wynfold"},
        {{{"HOME", "/home/ada"}},
         BackendRequest::simulated,
         "/home/ada/.local/share/wynfold-simulated/Vantrel",
         "/home/ada/.config/wynfold-simulated"},
        {{{"HOME", "/home/ada"}, {"XDG_DATA_HOME", "/data"}, {"XDG_CONFIG_HOME", "/conf"}},
         BackendRequest::simulated,
         "/data/wynfold-simulated/Vantrel",
         "/conf/wynfold-simulated"},
        {{{"XDG_DATA_HOME", "/data"}}, BackendRequest::automatic, std::nullopt, std::nullopt},
        {{{"HOME", "home"}}, BackendRequest::simulated, std::nullopt, std::nullopt},
    };
    for (const auto& example : cases) {
        const auto folders =
            AppFolders::fromEnvironment(lookUp(example.variables), example.backend);
        EXPECT_EQ(folders.has_value(), example.data.has_value());
        // The check above only records a mismatch and goes on, so both sides are tested again
        // before either is dereferenced.
        if (folders && example.data) {
            EXPECT_EQ(folders->data, *example.data);
            EXPECT_EQ(folders->settings, *example.settings);
        }
    }
}

TEST(BackendSelection, TheRequestAndTheOpenersDecide) {
    EXPECT_EQ(backendRequest(std::nullopt), BackendRequest::automatic);
    EXPECT_EQ(backendRequest(""), BackendRequest::automatic);
    EXPECT_EQ(backendRequest("x11"), BackendRequest::automatic);
    EXPECT_EQ(backendRequest("simulated"), BackendRequest::simulated);
    // The spelling is case-sensitive, and an unknown word is an error rather than a silent fall
    // back to automatic, which could drive the real desktop.
    EXPECT_FALSE(backendRequest("Simulated"));

    auto openers = BackendOpeners::builtIn();
    const auto simulated = selectBackend(BackendRequest::simulated, openers);
    ASSERT_TRUE(simulated);
    EXPECT_EQ(simulated->name, "simulated");
    EXPECT_EQ(simulated->backend->screens().connectedScreens().size(), 1u);

    // The display is named explicitly so that the outcome does not hang on the DISPLAY of the
    // machine running the test. It relies on no X server answering at :937.
    const auto noDisplay =
        selectBackend(BackendRequest::automatic, BackendOpeners::builtIn(":937"));
    ASSERT_FALSE(noDisplay);
    EXPECT_EQ(noDisplay.error(),
              "No X11 display could be reached. Start Wynfold in an X11 session, or set "
              "WYNFOLD_BACKEND=simulated to try the simulated desktop.");

    // Replacing the opener shows that selectBackend hands its error on unchanged, with no X server
    // involved.
    openers.x11 = []() -> Result<SelectedBackend, std::string> {
        return failure(std::string("No X11 display."));
    };
    EXPECT_EQ(selectBackend(BackendRequest::automatic, openers).error(), "No X11 display.");
    // The simulated backend returned under another name shows that the reported name comes from
    // what the opener returns.
    openers.x11 = [&]() -> Result<SelectedBackend, std::string> {
        return SelectedBackend{simulated->backend, "X11/EWMH"};
    };
    EXPECT_EQ(selectBackend(BackendRequest::automatic, openers)->name, "X11/EWMH");
}

// The order of the members matters: QCoreApplication keeps a reference to argc, which must
// therefore be built first and destroyed last, and both paths are derived from folder. SetUp
// creates the runtime folder but not the data folder, so a test's first claim meets a data path
// that does not exist yet.
struct AppStart : ::testing::Test {
    int argc = 0;
    QCoreApplication application{argc, nullptr};
    TemporaryFolder folder;
    std::filesystem::path data = folder / "Vantrel";
    std::filesystem::path runtime = folder / "runtime";

    void SetUp() override { std::filesystem::create_directories(runtime); }
};

TEST_F(AppStart, ASecondInstanceBringsTheFirstForwardAndSaysHowFarItCame) {
    // The first instance answers from a thread of its own, as it would from its own process,
    // while the second waits for its answer.
    QThread thread;
    QObject context;
    context.moveToThread(&thread);
    thread.start();
    std::unique_ptr<SingleInstance> first;
    // Both atomics are shared between the first instance's thread, where the handler runs, and the
    // test's thread, which reads the count and changes the reply.
    std::atomic<int> activations = 0;
    std::atomic<bool> windowManagerAgrees = true;
    // The blocking call returns once the lambda has run on the other thread, so the folder is
    // already held when the second claim is made. The handler is set before requests are answered,
    // so that none arrives without one.
    QMetaObject::invokeMethod(
        &context,
        [&] {
            first = std::move(SingleInstance::claim(data, runtime)).value();
            first->setBringForward([&](auto answer) {
                ++activations;
                answer(windowManagerAgrees.load());
            });
            first->answerRequests();
        },
        Qt::BlockingQueuedConnection);

    const auto second = SingleInstance::claim(data, runtime);

    ASSERT_FALSE(second);
    EXPECT_EQ(messageOf(second.error()), "Wynfold is already running. Its window is in front now.");
    // The handler counts before it answers, so the count is already up to date when the refused
    // claim returns.
    EXPECT_EQ(activations, 1);

    windowManagerAgrees = false;
    const auto third = SingleInstance::claim(data, runtime);
    ASSERT_FALSE(third);
    EXPECT_EQ(messageOf(third.error()),
              "Wynfold is already running, but the window manager did not bring its window to "
              "the front. Look for it on your other Desktops.");
    // The count going from 1 to 2 proves that the third claim reached the first instance too; only
    // the false answer changed the message.
    EXPECT_EQ(activations, 2);
    EXPECT_TRUE(SingleInstance::claim(folder / "Other", runtime)) << "other folders are free";

    // The instance is destroyed on the thread that created it, and before quit: with the event
    // loop gone, a blocking call would wait forever.
    QMetaObject::invokeMethod(
        &context, [&] { first.reset(); }, Qt::BlockingQueuedConnection);
    thread.quit();
    // A QThread must have finished before it is destroyed, and thread is a local of this test.
    thread.wait();
    EXPECT_TRUE(SingleInstance::claim(data, runtime)) << "free again once the first has ended";
}

TEST_F(AppStart, AnInstanceThatCannotBeReachedStillKeepsTheFolder) {
    const auto first = SingleInstance::claim(data, runtime);
    ASSERT_TRUE(first);
    // Removing the sockets cuts the way to the first instance while it is still alive, so the
    // refusal below has to come from its hold on the folder, not from an answer.
    for (const auto& entry : std::filesystem::directory_iterator(runtime))
        if (entry.path().extension() == ".socket")
            std::filesystem::remove(entry.path());

    const auto second = SingleInstance::claim(data, runtime);
    ASSERT_FALSE(second);
    EXPECT_EQ(messageOf(second.error()),
              "Wynfold is already running, but it does not answer. Quit the running Wynfold, then "
              "start it again. Your saved setups are unchanged.");
}

TEST_F(AppStart, TheAppStartsOneModelPerDataFolder) {
    const AppFolders folders{.data = data, .settings = folder / "settings"};
    std::filesystem::create_directories(folders.settings);
    // Settings under the earlier file name have to be there before the start, which is expected to
    // carry them over into app.wynfold.json.
    writeFile(folders.settings / "app.wynfold.Wynfold.json", R"({"appearance": {"text": "dark"}})");
    // Both waits are zero because the two starts share one thread: the first app could not answer
    // while the second waits, so waiting would only slow the test.
    const WynfoldApp::Settings settings{.folders = folders,
                                        .runtimeFolder = runtime,
                                        .instanceAnswerTime = std::chrono::milliseconds(0),
                                        .instanceStartPatience = std::chrono::milliseconds(0),
                                        .backend = BackendRequest::simulated,
                                        .systemLibraryPath = WYNFOLD_SKYLIGHT,
                                        .operatingSystem = "Simulated OS 1.0"};

    const auto app = WynfoldApp::start(settings, BackendOpeners::builtIn());
    ASSERT_TRUE(app) << app.error();
    auto& model = (*app)->model();
    EXPECT_EQ(model.backendName(), "simulated");
    EXPECT_EQ(model.picture().displays().size(), 1u);
    const auto stored = nlohmann::json::parse(readFile(folders.settings / "app.wynfold.json"));
    EXPECT_EQ(stored["appearance"]["text"], "dark") << "the earlier setting was carried over";
    // Kept byte for byte, to show below that a refused start leaves the running app's settings
    // untouched.
    const auto settingsBefore = readFile(folders.settings / "app.wynfold.json");

    const auto second = WynfoldApp::start(settings, BackendOpeners::builtIn());
    ASSERT_FALSE(second);
    EXPECT_EQ(second.error(), AlreadyRunning{}.message());
    EXPECT_EQ(readFile(folders.settings / "app.wynfold.json"), settingsBefore);
}

TEST_F(AppStart, TheSimulatedDesktopRunsBesideTheRealOneAndKeepsToItsOwnFiles) {
    // A named variable, because the functions made by lookUp refer to it in both calls below.
    const Variables variables{{"HOME", (folder / "home").string()}};
    const auto real = AppFolders::fromEnvironment(lookUp(variables));
    const auto simulated =
        AppFolders::fromEnvironment(lookUp(variables), BackendRequest::simulated);
    ASSERT_TRUE(real && simulated);
    auto openers = BackendOpeners::builtIn();
    // The real desktop of this test is a simulated one under the X11 backend's name.
    const auto realDesktop = openers.simulated();
    openers.x11 = [&]() -> Result<SelectedBackend, std::string> {
        return SelectedBackend{realDesktop.backend, "X11/EWMH"};
    };
    // Both apps get the same runtime folder on purpose, so that their own folders and backend are
    // all that sets them apart.
    const auto settingsFor = [&](const AppFolders& folders, BackendRequest backend) {
        return WynfoldApp::Settings{.folders = folders,
                                    .runtimeFolder = runtime,
                                    .instanceAnswerTime = std::chrono::milliseconds(0),
                                    .instanceStartPatience = std::chrono::milliseconds(0),
                                    .backend = backend,
                                    .systemLibraryPath = WYNFOLD_SKYLIGHT,
                                    .operatingSystem = "Simulated OS 1.0"};
    };
    const auto realApp = WynfoldApp::start(settingsFor(*real, BackendRequest::automatic), openers);
    ASSERT_TRUE(realApp) << realApp.error();

    const auto trial =
        WynfoldApp::start(settingsFor(*simulated, BackendRequest::simulated), openers);
    ASSERT_TRUE(trial) << "the running Wynfold does not hold the simulated desktop back: "
                       << trial.error();
    auto& model = (*trial)->model();
    EXPECT_EQ(model.backendName(), "simulated");
    // The same id is saved and then marked as restored, so one setup tests both the data folder
    // and the settings for leaks.
    const SavedSetup setup{.id = UUID::random(), .name = "SimTest", .savedAt = Date{700000000}};
    ASSERT_TRUE(model.library().persistSetups({setup}));
    model.library().setupRestored(setup.id);

    EXPECT_TRUE(std::filesystem::exists(simulated->data / "setups.json"));
    EXPECT_FALSE(std::filesystem::exists(real->data / "setups.json"))
        << "a setup saved on the simulated desktop reached the real data folder";
    // The running app's own defaults are asked first, then a store opened on the real settings
    // folder, so that a leak in memory or on disk shows.
    EXPECT_FALSE((*realApp)->defaults().text("currentSetupID"));
    EXPECT_FALSE(UserDefaults::persistent("app.wynfold", real->settings).text("currentSetupID"));
    EXPECT_FALSE(model.loginItems().startupFolder()) << "nothing changes the user's login";
    EXPECT_FALSE(std::filesystem::exists(folder / "home" / ".config" / "autostart"));
}

TEST_F(AppStart, OnAnX11SessionTheAppDrivesTheRealDesktop) {
    const auto session = testing::X11Session::start();
    // This has to come before the first use of session, which is dereferenced from the next line
    // on.
    WYNFOLD_REQUIRE_X_SESSION(session);
    ASSERT_EQ(session->problem(), "");
    const auto client = session->openClient({"--title", "Notes"});
    ASSERT_TRUE(client);
    const WynfoldApp::Settings settings{
        .folders = AppFolders{.data = data, .settings = folder / "settings"},
        .runtimeFolder = runtime,
        .systemLibraryPath = WYNFOLD_SKYLIGHT,
        .operatingSystem = "Debian GNU/Linux 12"};

    // The session's own display is passed on, so the app drives the test's X server and not the
    // desktop of whoever runs the test.
    const auto app = WynfoldApp::start(settings, BackendOpeners::builtIn(session->display()));

    ASSERT_TRUE(app) << app.error();
    auto& model = (*app)->model();
    EXPECT_EQ(model.backendName(), "X11/EWMH");
    EXPECT_TRUE(model.picture().hasAccessibility());
    EXPECT_TRUE(model.picture().desktopBackendAvailable());
    EXPECT_EQ(model.picture().displays().size(), 2u);
    // With two monitors and n workspaces the count has to be n, not 2n.
    EXPECT_EQ(model.picture().desktopCount(), testing::X11Session::workspaces)
        << "the monitors share their workspaces: each counts once";
    // The one window is the "Notes" client opened above, which has to stay open until the model
    // has been checked.
    EXPECT_EQ(model.picture().windows().size(), 1u);
    model.saveReport();
    const auto report = nlohmann::json::parse(readFile(data / "latest-check.json"));
    EXPECT_EQ(report["backend"], "X11/EWMH");
}

} // namespace
} // namespace wynfold
