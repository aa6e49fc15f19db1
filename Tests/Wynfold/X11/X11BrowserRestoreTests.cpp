// Browser profiles through the app model with real Chromium on a real X server: two windows of one
// browser process, alike in everything X shows, are told apart by their profiles ("Work" in
// Default, "Home" in "Profile 1") over the accessibility bus of a private session bus; a setup
// saved with both is restored after the browser quit, and the app opens the browser from its
// desktop entry in each profile and puts each new window back on its own workspace and monitor
// (restored again, as a user would, when the browser was slower than the restore's deadline).
// A browser that was running before the app turned accessibility on is saved without profiles,
// with the reason named, until it restarts; a browser restarted while the app runs is read again;
// a browser keeping its data in a folder of its own is saved without profiles after a bounded
// wait, with the reason named; a browser whose program exits as it starts has no outcome of its
// own: its request waits out the restore that made it, and fails a minute after it was made.
#include "Recovery/SavedBrowserProfiles.h"
#include "Support/ChromiumProfiles.h"
#include "Support/PrivateSessionBus.h"
#include "TestSupport/ScopedEnvironment.h"
#include "WynfoldCore/Recovery/RecoverySentences.h"
#include "X11RestoreWorld.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <variant>

namespace wynfold::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct X11BrowserRestore : X11RestoreWorld {
    std::optional<fs::path> program;
    std::unique_ptr<PrivateSessionBus> bus;
    std::vector<std::unique_ptr<ChildProcess>> browsers;
    ScopedEnvironment environment;

    void SetUp() override {
        program = chromium::program();
        if (!program) {
            if (X11Session::mustRun())
                FAIL() << "chromium is not installed; CI installs it from debian-packages.txt";
            GTEST_SKIP() << "chromium is not installed (apt install chromium); skipped outside CI";
        }
        // The browser the app opens inherits this process's environment, as it would the
        // user's session: its data in the test's own home.
        const auto home = folder / "home";
        environment.set("HOME", home.string());
        environment.set("XDG_CONFIG_HOME", (home / "config").string());
        environment.set("XDG_CACHE_HOME", (home / "cache").string());
        environment.set("XDG_DATA_HOME", (home / "data").string());
        // Its singleton's folder too, which a browser ended by a kill leaves behind.
        fs::create_directories(home / "tmp");
        environment.set("TMPDIR", (home / "tmp").string());
        configHome = home / "config";
        chromium::writeProfiles(home / "config/chromium");

        std::string exec = program->string();
        for (const auto& option : chromium::testOptions)
            exec += " " + option;
        writeBrowserEntry(exec);
        applicationFolders = {applications()};
        X11RestoreWorld::SetUp();
    }

    fs::path applications() const { return folder / "applications"; }

    // The browser's desktop entry, starting `exec`. It replaces the entry in one step, which
    // changes its folder, as the backend's index of entries notices.
    void writeBrowserEntry(const std::string& exec) {
        fs::create_directories(applications());
        const auto written = applications() / ".chromium.desktop.new";
        std::ofstream(written) << "[Desktop Entry]\nType=Application\nName=Chromium\nExec=" << exec
                               << " %U\nStartupWMClass=chromium\n";
        fs::rename(written, applications() / "chromium.desktop");
    }

    // The session bus comes first: the backend turns its accessibility on when it connects, and
    // the browser reads that flag only when it starts.
    void beforeConnecting() override {
        bus = PrivateSessionBus::start({{"DISPLAY", session->display()}});
        ASSERT_TRUE(bus) << PrivateSessionBus::problem();
        sessionBus = bus->address();
        environment.set("DBUS_SESSION_BUS_ADDRESS", bus->address());
    }

    void TearDown() override {
        X11RestoreWorld::TearDown();
        if (session)
            endBrowser();
        browsers.clear();
        engine.reset();
        changes.reset();
        backend.reset();
        bus.reset();
        environment.restore();
    }

    // The browser started by hand in a profile, as a user starts it, showing `page`; no page
    // opens a new window on the browser's new tab page.
    void openBrowser(const std::string& profileFolder,
                     std::optional<std::string> page = "about:blank",
                     const std::vector<std::string>& options = {}) {
        std::vector<std::string> command{program->string()};
        command.insert(command.end(), chromium::testOptions.begin(), chromium::testOptions.end());
        command.insert(command.end(), options.begin(), options.end());
        command.insert(command.end(),
                       {"--no-default-browser-check", "--profile-directory=" + profileFolder});
        command.push_back(page ? *page : "--new-window");
        auto browser = ChildProcess::start(command, {{"DISPLAY", session->display()}},
                                           ChildProcess::Errors::dropped);
        ASSERT_TRUE(browser);
        browsers.push_back(std::move(browser));
    }

    std::vector<ObservedWindow> browserWindows() const {
        std::vector<ObservedWindow> found;
        for (const auto& window : session->windows())
            if (window.title.ends_with("Chromium"))
                found.push_back(window);
        return found;
    }

    // The browser's window that is not one of `known`, once there is one.
    std::optional<std::uint32_t> newBrowserWindow(const std::set<std::uint32_t>& known) {
        std::optional<std::uint32_t> found;
        X11Session::waitUntil([&] {
            for (const auto& window : browserWindows())
                if (!known.contains(window.id))
                    found = window.id;
            return found.has_value();
        });
        return found;
    }

    // The profile folder of each of the windows, refreshing the model until every one carries
    // its profile (the browser registers on the accessibility bus a moment after its window
    // shows) or the limit passes.
    std::map<std::uint32_t, std::string> profilesOf(const std::set<std::uint32_t>& ids) {
        std::map<std::uint32_t, std::string> profiles;
        X11Session::waitUntil([&] {
            model->refresh(OnboardingPreview::keep);
            profiles.clear();
            for (const auto& window : model->picture().windows())
                if (ids.contains(window.id) && window.identity && window.identity->browserProfile)
                    profiles[window.id] = window.identity->browserProfile->directory;
            return profiles.size() == ids.size();
        });
        return profiles;
    }

    // A save tried again until it is accepted, as a user would; the last refusal when none is.
    std::variant<SavedSetup, std::string> saveWhenAccepted(const std::string& name) {
        std::optional<SavedSetup> saved;
        std::string refusal;
        X11Session::waitUntil([&] {
            model->refresh(OnboardingPreview::keep);
            auto attempt = model->library().saveSetup(name);
            if (attempt)
                saved = std::move(attempt).value();
            else
                refusal = attempt.error();
            return saved.has_value();
        });
        if (saved)
            return *saved;
        return refusal;
    }

    // Closes every browser window as a user does, which quits the browser, and waits until its
    // windows are gone and the browser the test started has ended.
    bool quitBrowser() {
        for (const auto& window : browserWindows())
            wmctrl({"-i", "-c", std::to_string(window.id)});
        if (!X11Session::waitUntil([&] { return browserWindows().empty(); }))
            return false;
        for (const auto& browser : browsers)
            if (!browser->waitForExit(patience))
                return false;
        browsers.clear();
        return true;
    }

    // Restores the setup as a user does, and again while its result reports a window
    // unavailable, three restores at most: a busy machine's browser tells a new window's profile
    // only tens of seconds after it shows the window, and a restore whose deadline comes first
    // leaves the browser's request open to the next one. A restore before the last only restores
    // windows or reports them unavailable. The last result; none when a restore did not end.
    std::optional<RestoreResult> restoreAsAUserWould(const SavedSetup& setup) {
        std::optional<RestoreResult> result;
        for (int restore = 0; restore < 3; ++restore) {
            if (result) {
                const bool complete = std::ranges::none_of(result->windows, [](const auto& line) {
                    return line.category == RestoreResultCategory::unavailable;
                });
                if (complete)
                    break;
                for (const auto& line : result->windows)
                    EXPECT_TRUE(line.category == RestoreResultCategory::restored ||
                                line.category == RestoreResultCategory::alreadyInPlace ||
                                line.category == RestoreResultCategory::unavailable)
                        << line.reason;
            }
            model->refresh(OnboardingPreview::keep);
            model->restorer().restoreSetup(setup, ReviewOptions::whenUnclear, RestoreOrigin::user);
            if (!runUntilIdle())
                return std::nullopt;
            result = model->restoreState().restoreResult();
        }
        return result;
    }

    // What is left of a browser the app started, whichever way the test ended.
    void endBrowser() {
        for (const auto& window : browserWindows())
            if (window.pid > 0)
                kill(window.pid, SIGTERM);
        X11Session::waitUntil([&] { return browserWindows().empty(); });
    }
};

// The browser started by hand with a window in each profile before the app's backend connects,
// so that it starts while the session's accessibility is still off.
struct X11BrowserStartedFirst : X11BrowserRestore {
    std::optional<std::uint32_t> work;
    std::optional<std::uint32_t> home;

    void beforeConnecting() override {
        X11BrowserRestore::beforeConnecting();
        if (::testing::Test::HasFatalFailure())
            return;
        ASSERT_FALSE(bus->accessibilityEnabled()) << "the private session starts with it off";
        openWindows();
    }

    void openWindows() {
        openBrowser(chromium::workFolder);
        work = newBrowserWindow({});
        ASSERT_TRUE(work) << "the browser showed no window";
        openBrowser(chromium::homeFolder);
        home = newBrowserWindow({*work});
        ASSERT_TRUE(home) << "the second profile's window did not come";
    }
};

TEST_F(X11BrowserStartedFirst, IsSavedWithoutProfilesAndWithThemOnceRestarted) {
    startModel();
    ASSERT_TRUE(X11Session::waitUntil([&] {
        model->refresh(OnboardingPreview::keep);
        return model->picture().unreadableProfileApps() == std::vector<std::string>{"Chromium"};
    })) << "the model names the browser whose profiles it cannot read";
    // Each window's profile is looked for on its own, and a look the busy browser could not
    // answer is tried again a while later: the second window may still be waiting for its
    // second look when the first is known to be unreadable, and a save waits for it.
    std::optional<SavedSetup> before;
    std::string refusal;
    ASSERT_TRUE(X11Session::waitUntil([&] {
        auto saved = model->library().saveSetup("Before restart");
        if (saved)
            before = std::move(saved).value();
        else
            refusal = saved.error();
        return before.has_value();
    })) << refusal;
    EXPECT_EQ(savedBrowserProfiles(*before), (std::vector<std::string>{"", ""}));

    ASSERT_TRUE(quitBrowser()) << "the browser did not quit";
    openWindows();
    const auto profiles = profilesOf({*work, *home});
    EXPECT_EQ(profiles, (std::map<std::uint32_t, std::string>{{*work, chromium::workFolder},
                                                              {*home, chromium::homeFolder}}))
        << "the restarted browser shows its profiles";
    EXPECT_TRUE(model->picture().unreadableProfileApps().empty());
    const auto after = model->library().saveSetup("After restart");
    ASSERT_TRUE(after) << after.error();
    EXPECT_EQ(savedBrowserProfiles(*after),
              (std::vector<std::string>{chromium::workFolder, chromium::homeFolder}));
}

TEST_F(X11BrowserRestore, ABrowserRestartedWhileTheAppRunsIsReadAgainAndSavedWithProfiles) {
    ASSERT_TRUE(X11Session::waitUntil([&] { return bus->accessibilityEnabled(); }));
    startModel();
    for (const auto* round : {"first start", "restart"}) {
        SCOPED_TRACE(round);
        openBrowser(chromium::workFolder);
        const auto work = newBrowserWindow({});
        ASSERT_TRUE(work) << "the browser showed no window";
        openBrowser(chromium::homeFolder);
        const auto home = newBrowserWindow({*work});
        ASSERT_TRUE(home) << "the second profile's window did not come";
        EXPECT_EQ(profilesOf({*work, *home}),
                  (std::map<std::uint32_t, std::string>{{*work, chromium::workFolder},
                                                        {*home, chromium::homeFolder}}));
        const auto saved = saveWhenAccepted(round);
        ASSERT_TRUE(std::holds_alternative<SavedSetup>(saved)) << std::get<std::string>(saved);
        EXPECT_EQ(savedBrowserProfiles(std::get<SavedSetup>(saved)),
                  (std::vector<std::string>{chromium::workFolder, chromium::homeFolder}));
        ASSERT_TRUE(quitBrowser()) << "the browser did not quit";
        model->refresh(OnboardingPreview::keep);
    }
}

TEST_F(X11BrowserRestore, ABrowserWithItsDataElsewhereIsSavedWithoutProfilesAfterABoundedWait) {
    ASSERT_TRUE(X11Session::waitUntil([&] { return bus->accessibilityEnabled(); }));
    startModel();
    const auto elsewhere = folder / "elsewhere";
    openBrowser(chromium::workFolder, "about:blank", {"--user-data-dir=" + elsewhere.string()});
    const auto window = newBrowserWindow({});
    ASSERT_TRUE(window) << "the browser showed no window";

    const auto saved = saveWhenAccepted("Elsewhere");

    ASSERT_TRUE(std::holds_alternative<SavedSetup>(saved)) << std::get<std::string>(saved);
    EXPECT_EQ(savedBrowserProfiles(std::get<SavedSetup>(saved)), std::vector<std::string>{""});
    EXPECT_EQ(model->picture().unidentifiedProfileApps(), std::vector<std::string>{"Chromium"})
        << "the user is told why";
}

TEST_F(X11BrowserRestore, EachProfileReopensOnItsOwnWorkspaceAndMonitor) {
    ASSERT_TRUE(X11Session::waitUntil([&] { return bus->accessibilityEnabled(); }))
        << "the backend turns the session's accessibility on before the browser starts";

    openBrowser(chromium::workFolder);
    const auto work = newBrowserWindow({});
    ASSERT_TRUE(work) << "the browser showed no window";
    openBrowser(chromium::homeFolder); // hands the request to the running browser and ends
    const auto home = newBrowserWindow({*work});
    ASSERT_TRUE(home) << "the second profile's window did not come";

    // Work on the second workspace of the left monitor, Home on the first of the right one.
    // The third stays empty: the restore removes it as extra, and since it is the last, that
    // renumbers no workspace of the setup.
    ASSERT_TRUE(wmctrl({"-i", "-r", std::to_string(*work), "-t", "1"}));
    ASSERT_TRUE(wmctrl({"-i", "-r", std::to_string(*work), "-e", "0,120,140,900,700"}));
    ASSERT_TRUE(wmctrl({"-i", "-r", std::to_string(*home), "-t", "0"}));
    ASSERT_TRUE(wmctrl({"-i", "-r", std::to_string(*home), "-e", "0,1400,100,760,560"}));
    const std::vector<std::uint32_t> ids{*work, *home};
    ASSERT_TRUE(X11Session::waitUntil([&] {
        const auto placed = observe(ids);
        return placed.size() == 2 && placed[0].workspace == 1 && placed[1].workspace == 0 &&
               placed[0].frame[0] < 1280 && placed[1].frame[0] >= 1280;
    }));
    const auto saved = observe(ids);

    startModel();
    model->preferences().setOpenClosedApps(true);
    const auto profiles = profilesOf({*work, *home});
    EXPECT_EQ(profiles, (std::map<std::uint32_t, std::string>{{*work, chromium::workFolder},
                                                              {*home, chromium::homeFolder}}))
        << "the two windows are told apart by their profiles";
    const auto setup = model->library().saveSetup("Browsers");
    ASSERT_TRUE(setup) << setup.error();
    ASSERT_EQ(setup->assignments.size(), 2u);
    std::map<std::string, Placed> savedByProfile;
    for (const auto& assignment : setup->assignments) {
        EXPECT_EQ(assignment.bundleID, "com.google.Chrome");
        ASSERT_TRUE(assignment.windowIdentity && assignment.windowIdentity->browserProfile)
            << assignment.id;
        savedByProfile[assignment.windowIdentity->browserProfile->directory] =
            saved[assignment.id == *work ? 0 : 1];
    }
    ASSERT_EQ(savedByProfile.size(), 2u);

    ASSERT_TRUE(quitBrowser()) << "the browser did not quit";
    // The browser's new windows open on the workspace shown, where neither profile's was.
    ASSERT_TRUE(wmctrl({"-s", "2"}));
    ASSERT_TRUE(X11Session::waitUntil([&] { return session->workspaceState().second == 2; }));
    const auto result = restoreAsAUserWould(*setup);

    ASSERT_TRUE(result);
    EXPECT_FALSE(result->preparationError) << *result->preparationError;
    ASSERT_EQ(result->windows.size(), 2u);
    for (const auto& line : result->windows)
        EXPECT_TRUE(line.category == RestoreResultCategory::restored ||
                    line.category == RestoreResultCategory::alreadyInPlace)
            << line.reason;

    // One new window in each profile, each where its profile's window was saved.
    std::set<std::uint32_t> reopened;
    for (const auto& window : browserWindows())
        reopened.insert(window.id);
    ASSERT_EQ(reopened.size(), 2u);
    const auto reopenedProfiles = profilesOf(reopened);
    ASSERT_EQ(reopenedProfiles.size(), 2u);
    std::set<std::string> folders;
    for (const auto& [id, folder] : reopenedProfiles) {
        SCOPED_TRACE(folder);
        folders.insert(folder);
        const auto after = observe({id});
        ASSERT_EQ(after.size(), 1u);
        ASSERT_TRUE(savedByProfile.contains(folder));
        expectAt(after.front(), savedByProfile.at(folder));
    }
    EXPECT_EQ(folders, (std::set<std::string>{chromium::workFolder, chromium::homeFolder}));
}

TEST_F(X11BrowserRestore, ABrowserThatExitsAsItStartsIsWaitedForAsAnyRequestThatGetsNoWindow) {
    ASSERT_TRUE(X11Session::waitUntil([&] { return bus->accessibilityEnabled(); }));
    startModel();
    model->preferences().setOpenClosedApps(true);
    openBrowser(chromium::workFolder);
    const auto work = newBrowserWindow({});
    ASSERT_TRUE(work) << "the browser showed no window";
    ASSERT_EQ(profilesOf({*work}).size(), 1u);
    const auto setup = model->library().saveSetup("Browser");
    ASSERT_TRUE(setup) << setup.error();
    ASSERT_TRUE(quitBrowser()) << "the browser did not quit";

    // Its entry now starts a program that ends at once.
    writeBrowserEntry("/bin/false");
    auto& workspace = backend->workspace();
    ASSERT_TRUE(X11Session::waitUntil([&] {
        const auto location =
            workspace.urlForApplication(std::string(BrowserProfile::browserBundleID));
        return location && workspace.bundleExecutable(*location) == "/bin/false";
    }));

    // The first restore asks for the window and waits for it until its deadline (34 s), as for
    // any window that does not come; the next one goes on waiting for the same request, whose
    // minute is over before that restore's deadline.
    const struct {
        const char* restore;
        std::string reason;
    } restores[] = {
        {"the first restore", recoverySentences::noRestorableWindow("Chromium")},
        {"the next one", recoverySentences::browserRequestFailed(
                             "Chromium", recoverySentences::browserRequestTimedOut)},
    };
    for (const auto& [restore, reason] : restores) {
        SCOPED_TRACE(restore);
        model->refresh(OnboardingPreview::keep);
        model->restorer().restoreSetup(*setup, ReviewOptions::whenUnclear, RestoreOrigin::user);
        ASSERT_TRUE(runUntilIdle());

        ASSERT_TRUE(model->restoreState().restoreResult());
        const auto& result = *model->restoreState().restoreResult();
        ASSERT_EQ(result.windows.size(), 1u);
        EXPECT_EQ(result.windows.front().reason, reason);
    }
    EXPECT_TRUE(model->restorer().chromeWindowRequests().chromeWindowOpenRequests.empty());
}

// A page whose window the browser titles `title` followed by " - Chromium".
std::string pageTitled(const std::string& title) {
    return "data:text/html,<title>" + title + "</title>";
}

TEST_F(X11BrowserRestore, AProfileShortOfAWindowGetsOneAndBothWindowsGoBackWithoutAReview) {
    // Two "Work" windows, a new tab on the second workspace and "Mail" on the first; the browser
    // comes back with one "Work" window showing another page. Either saved window could be it:
    // the restore asks the browser for one more "Work" window, then tells the two apart by
    // their pages.
    ASSERT_TRUE(X11Session::waitUntil([&] { return bus->accessibilityEnabled(); }));
    openBrowser(chromium::workFolder, pageTitled("Mail"));
    const auto mail = newBrowserWindow({});
    ASSERT_TRUE(mail) << "the browser showed no window";
    openBrowser(chromium::workFolder, std::nullopt); // a new window in the running browser
    const auto newTab = newBrowserWindow({*mail});
    ASSERT_TRUE(newTab) << "the second window did not come";
    ASSERT_TRUE(X11Session::waitUntil([&] {
        const auto window = session->window(*newTab);
        return window && window->title == "New Tab - Chromium";
    })) << "the new window shows the new tab page";
    ASSERT_TRUE(wmctrl({"-i", "-r", std::to_string(*newTab), "-t", "1"}));
    ASSERT_TRUE(wmctrl({"-i", "-r", std::to_string(*newTab), "-e", "0,120,140,900,700"}));
    ASSERT_TRUE(wmctrl({"-i", "-r", std::to_string(*mail), "-t", "0"}));
    ASSERT_TRUE(wmctrl({"-i", "-r", std::to_string(*mail), "-e", "0,300,100,760,560"}));
    const std::vector<std::uint32_t> ids{*newTab, *mail};
    ASSERT_TRUE(X11Session::waitUntil([&] {
        const auto placed = observe(ids);
        return placed.size() == 2 && placed[0].workspace == 1 && placed[1].workspace == 0;
    }));
    const auto saved = observe(ids);

    startModel();
    model->preferences().setOpenClosedApps(true);
    ASSERT_EQ(profilesOf({*newTab, *mail}).size(), 2u) << "both windows show their profile";
    // The new tab page names its window once it has loaded; the setup keeps that name.
    ASSERT_TRUE(X11Session::waitUntil([&] {
        model->refresh(OnboardingPreview::keep);
        return std::ranges::any_of(model->picture().windows(), [&](const AppWindow& window) {
            return window.id == *newTab && window.title == "New Tab - Chromium";
        });
    }));
    const auto setup = model->library().saveSetup("Browsing");
    ASSERT_TRUE(setup) << setup.error();
    ASSERT_EQ(setup->assignments.size(), 2u);

    ASSERT_TRUE(quitBrowser()) << "the browser did not quit";
    openBrowser(chromium::workFolder, pageTitled("Inbox"));
    const auto inbox = newBrowserWindow({});
    ASSERT_TRUE(inbox) << "the browser did not come back";
    ASSERT_EQ(profilesOf({*inbox}).size(), 1u);
    bool reviewed = false;
    QObject::connect(&model->restoreState(), &RestoreState::restoreReviewChanged, model.get(), [&] {
        reviewed = reviewed || (model->restoreState().restoreReview() != nullptr);
    });
    model->restorer().restoreSetup(*setup, ReviewOptions::whenUnclear, RestoreOrigin::user);
    // A review would wait for an answer: the wait ends there too.
    QEventLoop loop;
    QTimer check;
    const auto deadline = std::chrono::steady_clock::now() + restoreLimit;
    QObject::connect(&check, &QTimer::timeout, [&] {
        if (!model->status().isBusy() || reviewed || std::chrono::steady_clock::now() >= deadline)
            loop.quit();
    });
    check.start(10);
    loop.exec();
    const bool stillRunning = model->status().isBusy();
    if (stillRunning) {
        model->restorer().stopRestore();
        runUntilIdle(patience);
    }

    EXPECT_FALSE(reviewed) << "no review round";
    ASSERT_FALSE(stillRunning);
    ASSERT_TRUE(model->restoreState().restoreResult());
    const auto& result = *model->restoreState().restoreResult();
    EXPECT_FALSE(result.preparationError) << *result.preparationError;
    EXPECT_EQ(result.restored + result.unchanged, 2);
    EXPECT_TRUE(result.isComplete());

    // The window the browser came back with takes Mail's place, the requested new tab the new
    // tab's.
    std::optional<std::uint32_t> requested;
    for (const auto& window : browserWindows())
        if (window.id != *inbox)
            requested = window.id;
    ASSERT_TRUE(requested) << "the restore asked for the missing window";
    ASSERT_EQ(browserWindows().size(), 2u);
    const auto after = observe({*requested, *inbox});
    ASSERT_EQ(after.size(), 2u);
    expectAt(after[0], saved[0]);
    expectAt(after[1], saved[1]);
}

} // namespace
} // namespace wynfold::testing
