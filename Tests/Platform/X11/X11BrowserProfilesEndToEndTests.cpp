// The browser's profile control read through the X11 backend's Accessibility, with real Chromium
// on a private session bus and accessibility bus: two windows of one browser process, one per
// profile, alike in everything X shows, each lead to its own avatar button. The backend turns the
// session's accessibility on before the browser starts, both windows are the one app
// "com.google.Chrome", and a browser that stops answering holds no call past its timeout.
#include "Platform/Accessibility/AXNames.h"
#include "Support/ChromiumProfiles.h"
#include "Support/PrivateSessionBus.h"
#include "X11EndToEnd.h"

#include <csignal>
#include <deque>
#include <set>
#include <unistd.h>

namespace wynfold::platform::x11 {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct X11BrowserProfiles : ::testing::Test {
    void SetUp() override {
        chromium = testing::chromium::program();
        if (!chromium) {
            if (testing::X11Session::mustRun())
                FAIL() << "chromium is not installed; CI installs it from debian-packages.txt";
            GTEST_SKIP() << "chromium is not installed (apt install chromium); skipped outside CI";
        }
        session = testing::X11Session::start();
        WYNFOLD_REQUIRE_X_SESSION(session);
        ASSERT_EQ(session->problem(), "");
        fs::create_directories(home / "tmp");
        bus = testing::PrivateSessionBus::start(environment());
        ASSERT_TRUE(bus) << testing::PrivateSessionBus::problem();
        desktop = X11Desktop::connect(clock, {.display = session->display(),
                                              .applicationFolders = {"/usr/share/applications"},
                                              .locale = "C",
                                              .configHome = home / "config",
                                              .sessionBus = bus->address()});
        ASSERT_TRUE(desktop);
    }

    void TearDown() override {
        browsers.clear(); // before the bus it talks to
        desktop.reset();
        bus.reset();
    }

    std::map<std::string, std::string> environment() const {
        std::map<std::string, std::string> variables{
            {"DISPLAY", session->display()},
            {"HOME", home.path().string()},
            {"XDG_CONFIG_HOME", (home / "config").string()},
            {"XDG_CACHE_HOME", (home / "cache").string()},
            {"XDG_DATA_HOME", (home / "data").string()},
            // The browser's singleton folder, which a browser ended by a kill leaves behind.
            {"TMPDIR", (home / "tmp").string()}};
        if (bus)
            variables["DBUS_SESSION_BUS_ADDRESS"] = bus->address();
        return variables;
    }

    void openBrowser(const std::string& profileFolder) {
        std::vector<std::string> command{chromium->string()};
        command.insert(command.end(), testing::chromium::testOptions.begin(),
                       testing::chromium::testOptions.end());
        command.insert(command.end(), {"--no-default-browser-check",
                                       "--profile-directory=" + profileFolder, "about:blank"});
        auto browser = testing::ChildProcess::start(command, environment(),
                                                    testing::ChildProcess::Errors::dropped);
        ASSERT_TRUE(browser);
        browsers.push_back(std::move(browser));
    }

    // The window elements of the browser's app, once it shows `count` windows.
    std::vector<AXElement> browserWindows(std::size_t count) {
        std::vector<AXElement> windows;
        testing::X11Session::waitUntil([&] {
            desktop->takeEvents();
            windows.clear();
            auto& accessibility = desktop->accessibility();
            for (const auto& app :
                 desktop->workspace().runningApplicationsWithBundleIdentifier("com.google.Chrome"))
                if (const auto listed = as<AXElementList>(
                        accessibility
                            .copyAttributeValue(accessibility.applicationElement(app.pid),
                                                ax::windows)
                            .value))
                    windows.insert(windows.end(), listed->begin(), listed->end());
            return windows.size() >= count;
        });
        return windows;
    }

    std::optional<std::string> text(const AXElement& element, const char* attribute) {
        return as<std::string>(
            desktop->accessibility().copyAttributeValue(element, attribute).value);
    }

    // What the profile search reads of an avatar button.
    struct AvatarButton {
        std::optional<std::string> title;
        std::optional<std::string> popupValue;
        std::optional<bool> hasPopup;
    };

    // The avatar buttons found walking "AXChildren" breadth first from the window, as the
    // profile search does: 8 levels, 160 elements, web content not entered.
    std::vector<AvatarButton> avatarButtons(const AXElement& window) {
        std::vector<AvatarButton> found;
        std::deque<std::pair<AXElement, int>> queue{{window, 0}};
        std::size_t queued = 1;
        while (!queue.empty()) {
            const auto [element, depth] = queue.front();
            queue.pop_front();
            // Generous, for a loaded machine: this checks what the tree says, not how fast.
            desktop->accessibility().setMessagingTimeout(element, 2.0);
            const auto role = text(element, ax::role);
            if (role == "AXWebArea")
                continue;
            if (role == ax::buttonRole && text(element, ax::identifier) == "AvatarToolbarButton")
                found.push_back({text(element, ax::title), text(element, "AXPopupValue"),
                                 as<bool>(desktop->accessibility()
                                              .copyAttributeValue(element, "AXHasPopup")
                                              .value)});
            if (depth >= 8)
                continue;
            const auto children = as<AXElementList>(
                desktop->accessibility().copyAttributeValue(element, ax::children).value);
            for (const auto& child : children.value_or(AXElementList{}))
                if (queued++ < 160)
                    queue.emplace_back(child, depth + 1);
        }
        return found;
    }

    VirtualClock clock{Date::now()};
    std::optional<fs::path> chromium;
    wynfold::testing::TemporaryFolder home;
    std::unique_ptr<testing::X11Session> session;
    std::unique_ptr<testing::PrivateSessionBus> bus;
    std::unique_ptr<X11Desktop> desktop;
    std::vector<std::unique_ptr<testing::ChildProcess>> browsers;
};

TEST_F(X11BrowserProfiles, EachWindowLeadsToTheAvatarButtonOfItsOwnProfile) {
    // The backend has turned the session's accessibility on, before any browser starts.
    EXPECT_TRUE(testing::X11Session::waitUntil([&] { return bus->accessibilityEnabled(); }));

    testing::chromium::writeProfiles(home / "config/chromium");
    openBrowser("Default");
    ASSERT_EQ(browserWindows(1).size(), 1u) << "the browser showed no window";
    openBrowser("Profile 1"); // hands the request to the running browser and ends
    const auto windows = browserWindows(2);
    ASSERT_EQ(windows.size(), 2u) << "the second profile's window did not come";

    std::set<std::string> profiles;
    for (const auto& window : windows) {
        const auto app = desktop->workspace().runningApplication(window.pid());
        ASSERT_TRUE(app);
        EXPECT_EQ(app->bundleID, "com.google.Chrome");
        std::vector<AvatarButton> buttons;
        // The browser registers on the accessibility bus a moment after its window appears,
        // and its button first asks the user to sign in, with the profile's name as its
        // description, before it shows the name.
        testing::X11Session::waitUntil([&] {
            desktop->takeEvents();
            buttons = avatarButtons(window);
            return buttons.size() == 1 &&
                   (buttons.front().title == "Work" || buttons.front().title == "Home");
        });
        ASSERT_EQ(buttons.size(), 1u) << "one avatar button in the window " << window.node();
        const auto& button = buttons.front();
        EXPECT_EQ(button.popupValue, "menu");
        EXPECT_EQ(button.hasPopup, true);
        profiles.insert(button.title.value_or("(no title)"));
        EXPECT_EQ(desktop->accessibility().copyAttributeValue(window, ax::children).value,
                  desktop->accessibility().copyAttributeValue(window, ax::children).value)
            << "handles of the same objects are equal";
    }
    EXPECT_EQ(profiles, (std::set<std::string>{"Work", "Home"}));

    // A browser that does not answer: every call gives up after the element's messaging
    // timeout, 0.03 s when none is set.
    const auto window = windows.front();
    const auto children =
        as<AXElementList>(desktop->accessibility().copyAttributeValue(window, ax::children).value);
    ASSERT_TRUE(children && !children->empty());
    kill(window.pid(), SIGSTOP);
    const auto stoppedChild =
        desktop->accessibility().copyAttributeValue(children->front(), ax::role);
    desktop->accessibility().setMessagingTimeout(window, 0.05);
    const auto stoppedWindow = desktop->accessibility().copyAttributeValue(window, ax::children);
    kill(window.pid(), SIGCONT);
    EXPECT_EQ(stoppedChild.error, AXError::cannotComplete);
    EXPECT_EQ(stoppedWindow.error, AXError::cannotComplete);
    desktop->accessibility().setMessagingTimeout(window, 2.0);
    EXPECT_TRUE(testing::X11Session::waitUntil([&] {
        return desktop->accessibility().copyAttributeValue(children->front(), ax::role).ok();
    })) << "it answers again";
}

} // namespace
} // namespace wynfold::platform::x11
