// The X11 backend's apps on a real X server: an app opened by its desktop entry runs its Exec
// line as arguments (never through a shell), with extra arguments appended, and is known by the
// entry until it ends.
#include "Platform/Accessibility/AXNames.h"
#include "X11EndToEnd.h"

#include <csignal>

namespace wynfold::platform::x11 {
namespace {

struct Opened {
    std::optional<RunningApplication> app;
    std::optional<std::string> error;
    bool done = false;
};

struct X11Apps : X11EndToEnd {
    Opened open(const std::string& location, OpenConfiguration configuration) {
        Opened opened;
        desktop->openApplication(
            location, configuration,
            [&](std::optional<RunningApplication> app, std::optional<std::string> error) {
                opened = {std::move(app), std::move(error), true};
            });
        EXPECT_FALSE(opened.done) << "the completion comes later, never from inside the call";
        clock.runUntilIdle();
        EXPECT_TRUE(opened.done);
        return opened;
    }

    // The title of the first window the process shows.
    std::optional<std::string> windowTitle(int pid) {
        std::optional<std::string> title;
        testing::X11Session::waitUntil([&] {
            for (const auto& window : session->windows())
                if (window.pid == pid)
                    title = window.title;
            return title.has_value();
        });
        return title;
    }
};

TEST_F(X11Apps, AnEntryOpensItsAppWithArgumentsAndNoShell) {
    const auto location = desktop->urlForApplication("wynfold-test-client");
    ASSERT_TRUE(location);
    EXPECT_EQ(*location,
              (testing::X11Session::applicationFolder() / "wynfold-test-client.desktop").string());
    EXPECT_EQ(desktop->bundleIdentifier(*location), "wynfold-test-client");

    const std::string hostile = "Notes; touch opened-by-a-shell $(id) `id`";
    const auto opened = open(*location, {.arguments = {"--title", hostile}});
    ASSERT_TRUE(opened.app) << opened.error.value_or("");
    EXPECT_EQ(opened.app->bundleID, "wynfold-test-client");
    EXPECT_EQ(opened.app->localizedName, "Wynfold Test Client");
    EXPECT_EQ(windowTitle(opened.app->pid), hostile)
        << "the extra arguments reach the app as they are";
    EXPECT_FALSE(std::filesystem::exists("opened-by-a-shell"));

    const auto again = open(*location, {});
    ASSERT_TRUE(again.app);
    EXPECT_EQ(again.app->pid, opened.app->pid) << "a running app is brought forward, not reopened";
    const auto another = open(*location, {.createsNewApplicationInstance = true});
    ASSERT_TRUE(another.app);
    EXPECT_NE(another.app->pid, opened.app->pid);
    EXPECT_EQ(windowTitle(another.app->pid), "Opened from its entry");

    kill(opened.app->pid, SIGTERM);
    EXPECT_TRUE(testing::X11Session::waitUntil([&] {
        const auto ended = desktop->runningApplication(opened.app->pid);
        return ended && ended->isTerminated;
    }));
    EXPECT_EQ(open("/nowhere/missing.desktop", {}).error, "The application can’t be found.");
}

} // namespace
} // namespace wynfold::platform::x11
