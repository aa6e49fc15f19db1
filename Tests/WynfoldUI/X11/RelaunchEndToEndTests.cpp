// An update of the installed program on a real X server, from the feed to the relaunch: the
// program installed in the user's folders (as `cmake --install` leaves it) finds a signed newer
// build, replaces its folder and starts the new build while it still holds the data folder. The
// new build waits for it to end, and then exactly one Wynfold runs: the new one, with its window.
#include "LocalHttpsServer.h"
#include "SignedRelease.h"
#include "Support/ChildProcess.h"
#include "Support/X11Session.h"
#include "Support/X11SessionRequirement.h"
#include "TestSupport/Patience.h"
#include "TestSupport/TemporaryFolder.h"
#include "Wynfold/Runtime/ReplacedProcess.h"
#include "Wynfold/Updates/Feed/ArchiveCheck.h"
#include "WynfoldCore/Guide/OnboardingFile.h"

#include <QCoreApplication>
#include <csignal>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace wynfold::testing {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

std::optional<std::int64_t> pidIn(const fs::path& file) {
    try {
        const auto text = readFile(file);
        if (text.empty() || text.back() != '\n')
            return std::nullopt;
        return std::stoll(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

TEST(RelaunchEndToEnd, AfterAnUpdateExactlyOneWynfoldRunsAndItIsTheNewBuild) {
    auto session = X11Session::start();
    WYNFOLD_REQUIRE_X_SESSION(session);
    ASSERT_EQ(session->problem(), "");
    TemporaryFolder folder;
    LocalHttpsServer server;
    SigningKey signing;
    const auto home = folder / "home";
    const auto programFolder = home / ".local" / "libexec" / "wynfold";
    const auto newBuildPid = home / "new-build.pid";
    const auto certificate = folder / "server.pem";

    // The installed folder, with the program that updates itself as its `wynfold`.
    fs::create_directories(programFolder);
    fs::copy_file(WYNFOLD_SELF_UPDATING_PROGRAM, programFolder / "wynfold");
    for (const char* name : {"libSkyLight.so", ".wynfold-files"})
        fs::copy_file(fs::path(WYNFOLD_INSTALLED_PROGRAM_FOLDER) / name, programFolder / name);
    fs::create_directories(folder / "runtime");
    fs::permissions(folder / "runtime", fs::perms::owner_all);
    // The setup guide was put off in an earlier run: while it is open, no update may start.
    OnboardingProgress guide(Date::now());
    guide.deferFlow(Date::now());
    ASSERT_TRUE(OnboardingFile::write(guide, home / ".local" / "share" / "Vantrel" /
                                                 std::string(OnboardingFile::fileName)));

    // The new build: a start script that notes its process and runs the program without a feed,
    // a library and a release note of its own.
    const std::string script = "#!/bin/sh\nunset WYNFOLD_TEST_UPDATE_FEED\necho $$ > '" +
                               newBuildPid.string() +
                               "'\nexec '" WYNFOLD_SELF_UPDATING_PROGRAM "' \"$@\"\n";
    const auto archive = tarGz({{"wynfold", script},
                                {"libSkyLight.so", "the new build's library"},
                                {"RELEASE", "99.0 (9999)"}});
    const nlohmann::json feed{
        {"version", "99.0"},
        {"build", 9999},
        {"archive", server.url("/wynfold-99.0.tar.gz").toStdString()},
        {"size", archive.size()},
        {"sha256", sha256Hex(archive)},
        {"signature", signing.signBase64(releaseManifest("99.0", 9999, archive))}};
    server.serve("/feed.json", {.body = QByteArray::fromStdString(feed.dump())});
    server.serve("/wynfold-99.0.tar.gz", {.body = QByteArray::fromStdString(archive)});
    writeFile(certificate,
              server.clientConfiguration().caCertificates().value(0).toPem().toStdString());

    auto old = ChildProcess::start(
        {"env", "HOME=" + home.string(), "XDG_DATA_HOME=" + (home / ".local/share").string(),
         "XDG_CONFIG_HOME=" + (home / ".config").string(),
         "XDG_CACHE_HOME=" + (home / ".cache").string(),
         "XDG_RUNTIME_DIR=" + (folder / "runtime").string(), "WYNFOLD_BACKEND=x11",
         "WYNFOLD_TEST_UPDATE_FEED=" + server.url("/feed.json").toStdString(),
         "WYNFOLD_TEST_UPDATE_KEY=" + signing.publicBase64(),
         "WYNFOLD_TEST_UPDATE_CERTIFICATE=" + certificate.string(),
         "WYNFOLD_TEST_NEW_BUILD_PID=" + newBuildPid.string(),
         (programFolder / "wynfold").string()},
        {{"DISPLAY", session->display()}});
    ASSERT_TRUE(old);
    const auto oldPid = old->pid();

    // The test's own server answers while the test waits.
    std::optional<std::int64_t> newPid;
    bool oldEnded = false;
    bool newEnded = false;
    bool shown = false;
    const auto settled = [&] {
        QCoreApplication::processEvents();
        newPid = pidIn(newBuildPid);
        oldEnded = oldEnded || old->waitForExit(0ms).has_value();
        if (!newPid || !oldEnded)
            return false;
        // A new build that gave up is as final as one that shows its window.
        newEnded = !ReplacedProcess::running(*newPid);
        for (const auto& window : session->windows())
            shown = shown || (window.pid == *newPid && window.title == "Wynfold");
        return shown || newEnded;
    };
    // Download, install, relaunch and the new build's wait for the old one: a chain of waits.
    X11Session::waitUntil(settled, 3 * testing::patience);
    // Whatever happened, the new build does not outlive the test.
    const auto stopNewBuild = [&] {
        if (!newPid)
            return;
        if (const auto running = ReplacedProcess::running(*newPid)) {
            ::kill(static_cast<pid_t>(*newPid), SIGTERM);
            if (!running->waitForEnd(30s))
                ::kill(static_cast<pid_t>(*newPid), SIGKILL);
        }
    };
    if (!shown) {
        stopNewBuild();
        FAIL() << "the new build shows its window once the old one has ended (old ended: "
               << oldEnded << ", new build's process: " << newPid.value_or(0)
               << (newEnded ? ", which has ended" : "") << ")";
    }

    std::vector<ObservedWindow> mainWindows;
    for (const auto& window : session->windows())
        if (window.title == "Wynfold")
            mainWindows.push_back(window);
    ASSERT_EQ(mainWindows.size(), 1U) << "exactly one Wynfold runs";
    EXPECT_EQ(mainWindows[0].pid, *newPid);
    EXPECT_EQ(session->observe({"xdotool", "search", "--pid", std::to_string(oldPid)}),
              std::nullopt)
        << "nothing of the old build is left";
    const auto arguments = readFile("/proc/" + std::to_string(*newPid) + "/cmdline");
    EXPECT_NE(arguments.find("--replaces-process=" + std::to_string(oldPid) + ":"),
              std::string::npos)
        << "the new build was told which process it replaces";
    EXPECT_EQ(readFile(programFolder / "RELEASE"), "99.0 (9999)");
    EXPECT_EQ(readFile(programFolder / "wynfold"), script);
    const auto list = readFile(programFolder / ".wynfold-files");
    EXPECT_NE(list.find("\nRELEASE\nlibSkyLight.so\nwynfold\n"), std::string::npos) << list;
    stopNewBuild();
}

} // namespace
} // namespace wynfold::testing

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
