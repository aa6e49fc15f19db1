// The browser-profile resolver on the simulated desktop: when it reads "Local State", how it
// searches a window's Accessibility tree within its budget and resumes, and what it checks
// before it opens the browser in a profile.
#include "Platform/Simulated/SimulatedWorld.h"
#include "Support/TestAppIDs.h"
#include "TestSupport/TemporaryFolder.h"
#include "Wynfold/Engine/ChromeProfileResolver.h"
#include "WynfoldCore/Engine/WynfoldError.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace wynfold {
namespace {

using platform::AXElement;
using platform::AXError;
using platform::AXResult;
using platform::AXValue;
using platform::seconds;
using platform::simulated::SimulatedApp;
using testing::chromeID;
using testing::TemporaryFolder;
using testing::writeFile;

// Goes into the elements the fake hands out. A test that needs another process's window pairs the
// same node number with a different pid, such as 4242 further down.
constexpr std::int32_t chromePID = 4100;
// A launch given no browser name says "browser"; the recovery pass names it.
const std::string unavailable =
    "This browser profile is unavailable. Open the profile in the browser, then update the setup.";

// A browser's window trees as Accessibility shows them. Every read costs `readCost` of virtual
// time, as a real app's answer takes time on the main thread.
class FakeAccessibility final : public platform::Accessibility {
public:
    // Role, identifier, title and description left unset answer noValue. Children are stored as
    // node numbers instead of elements, so a test can change one node between two questions
    // without rebuilding the tree above it.
    struct Node {
        std::optional<std::string> role;
        std::optional<std::string> identifier;
        std::optional<std::string> title;
        std::optional<std::string> description;
        std::optional<AXValue> hasPopup;
        std::vector<std::uint64_t> children;
        std::optional<AXError> childrenError; // "AXChildren" answers this instead
    };

    // Keeps a reference, so the clock must outlive the fake. ResolverWorld passes the same clock
    // to the resolver, which is how the cost of reads counts against the search budget.
    explicit FakeAccessibility(platform::VirtualClock& clock)
        : clock_(clock) {}

    // Looked up afresh at each read, so a title changed here shows up only if the resolver really
    // reads again. Tests use that to tell a new walk from a remembered answer.
    std::map<std::uint64_t, Node> nodes;
    // Zero unless a test sets it, so a search normally takes no virtual time and cannot run out of
    // budget.
    platform::Duration readCost{0};
    // Counts attribute reads, failed ones included, but not timeouts being set. An unchanged count
    // between two questions proves that the second was answered without touching the tree.
    int reads = 0;
    std::map<std::uint64_t, double> timeouts; // the last messaging timeout set per node

    static AXElement element(std::uint64_t node) { return AXElement(node, chromePID); }

    // Only the node number selects the answer and the pid is ignored. AXElement(1, 4242) therefore
    // reads the same tree as AXElement(1, chromePID), though the two are different elements to the
    // resolver.
    AXResult<AXValue> copyAttributeValue(const AXElement& element,
                                         std::string_view attribute) override {
        // Counting and charging come before the lookup, so a read of an unknown node or attribute
        // costs as much as a successful one.
        ++reads;
        clock_.spend(readCost);
        const auto found = nodes.find(element.node());
        if (found == nodes.end())
            return {AXError::invalidUIElement, std::nullopt};
        const Node& node = found->second;
        const auto text = [](const std::optional<std::string>& value) -> AXResult<AXValue> {
            if (!value)
                return {AXError::noValue, std::nullopt};
            return {AXError::success, AXValue(*value)};
        };
        if (attribute == "AXRole")
            return text(node.role);
        if (attribute == "AXIdentifier")
            return text(node.identifier);
        if (attribute == "AXTitle")
            return text(node.title);
        if (attribute == "AXDescription")
            return text(node.description);
        // Without a value the condition fails and control falls to the last line, so a missing
        // popup flag answers attributeUnsupported, not noValue as the text attributes do.
        if (attribute == "AXHasPopup" && node.hasPopup)
            return {AXError::success, node.hasPopup};
        // Has to stand before the plain "AXChildren" branch, which always returns and would hide
        // the error.
        if (attribute == "AXChildren" && node.childrenError)
            return {*node.childrenError, std::nullopt};
        // A node without children succeeds with an empty list, so a leaf looks different from a
        // window that refuses to show its controls.
        if (attribute == "AXChildren") {
            platform::AXElementList children;
            for (const auto child : node.children)
                children.push_back(AXElement(child, chromePID));
            return {AXError::success, AXValue(children)};
        }
        return {AXError::attributeUnsupported, std::nullopt};
    }

    // Only records the value. A read is never cut short by it and still costs the full readCost.
    AXError setMessagingTimeout(const AXElement& element, double seconds) override {
        timeouts[element.node()] = seconds;
        return AXError::success;
    }

    // From here on the answers are fixed: Accessibility is permitted, nothing can be set and no
    // action succeeds. These calls neither add to the read count nor spend virtual time.
    bool isProcessTrusted() override { return true; }
    bool requestTrust(platform::TrustPrompt) override { return true; }
    // Node 0 is a number window() never fills, so reading an attribute of the application element
    // answers invalidUIElement.
    AXElement applicationElement(std::int32_t pid) override { return AXElement(0, pid); }
    AXResult<bool> isAttributeSettable(const AXElement&, std::string_view) override {
        return {AXError::success, false};
    }
    AXError setAttributeValue(const AXElement&, std::string_view, const AXValue&) override {
        return AXError::cannotComplete;
    }
    AXError performAction(const AXElement&, std::string_view) override {
        return AXError::cannotComplete;
    }
    AXResult<platform::AXNames> copyActionNames(const AXElement&) override {
        return {AXError::success, platform::AXNames{}};
    }

private:
    platform::VirtualClock& clock_;
};

// "Work" in Default and "Home" in Profile 1, the second signed in as Ada Lovelace.
const std::string twoProfiles = R"({"profile": {"info_cache": {
    "Default": {"name": "Work"},
    "Profile 1": {"name": "Home", "gaia_name": "Ada Lovelace"}}}})";
// The expected name is the catalog's "name". The "gaia_name" of Profile 1 is one more label that a
// window may show, but it is not the name reported back.
const BrowserProfile work{"Default", "Work"};
const BrowserProfile home{"Profile 1", "Home"};

// The browser installed with its data folder in a temporary folder, and a resolver on a wall
// clock the test sets.
struct ResolverWorld {
    // The order of these members matters: the fake needs world.clock, and the resolver needs the
    // workspace, the fake and the clock. Destruction runs in reverse, so the resolver goes before
    // what it was built on.
    TemporaryFolder data;
    platform::simulated::SimulatedWorld world;
    FakeAccessibility accessibility{world.clock};
    // Wall time, kept apart from world.clock. Catalog age and the pauses between walks follow this
    // value, while the budget of one search follows the virtual clock, so a test can move either
    // one alone.
    Date now{800000000};
    // The lambda reads `now` through `this` at each call, so a change takes effect at once. It
    // also means that a ResolverWorld must not be copied or moved.
    ChromeProfileResolver resolver{world.desktop.workspace(), accessibility, world.clock,
                                   [this] { return now; }};

    ResolverWorld() {
        world.closedApp(chromeID, "Google Chrome",
                        [&](SimulatedApp& app) { app.dataFolder = data.path().string(); });
        writeCatalog(twoProfiles);
        // The catalog entry alone is not enough for a launch: the profile's folder must exist too,
        // so both are created here.
        std::filesystem::create_directory(data / "Default");
        std::filesystem::create_directory(data / "Profile 1");
    }

    // Leaves the wall clock alone. The resolver keeps its earlier catalog until a test also calls
    // later() with enough seconds.
    void writeCatalog(const std::string& text) { writeFile(data / "Local State", text); }
    // A negative value sets the clock back.
    void later(double wallSeconds) { now = now.adding(wallSeconds); }

    // A window (node 1) whose toolbar (node 3, below node 2) holds a back button and the avatar
    // button named `avatar`, reached after `groups` empty groups beside the toolbar.
    void window(std::uint64_t offset, const std::string& avatar, int groups = 0) {
        // The offset keeps several windows in one map. With 80 groups at offset 0, the groups take
        // nodes 100 to 179, clear of a second window that starts at 1001.
        auto& nodes = accessibility.nodes;
        nodes[offset + 1] = {.role = "AXWindow", .title = "Inbox", .children = {offset + 2}};
        nodes[offset + 2] = {.role = "AXGroup"};
        for (int index = 0; index < groups; ++index) {
            nodes[offset + 100 + index] = {.role = "AXGroup"};
            nodes[offset + 2].children.push_back(offset + 100 + index);
        }
        // Added after the groups, so the toolbar is the last child and a search in child order
        // passes the groups first.
        nodes[offset + 2].children.push_back(offset + 3);
        nodes[offset + 3] = {.role = "AXToolbar", .children = {offset + 4, offset + 5}};
        nodes[offset + 4] = {.role = "AXButton", .title = "Back"};
        // The title alone carries the profile's label. The description is the same for any
        // profile, so it cannot tell two windows apart.
        nodes[offset + 5] = {.role = "AXButton",
                             .identifier = "AvatarToolbarButton",
                             .title = avatar,
                             .description = "Open the profile menu",
                             .hasPopup = AXValue(1.0)};
    }

    std::optional<BrowserProfile> ask(std::uint64_t root = 1, std::uint32_t windowID = 7) {
        return resolver.profile(FakeAccessibility::element(root), windowID);
    }
};

// Turns the outcome into text so that one comparison covers both cases: a launch that wrongly
// succeeds shows up as "no error". Exceptions of other types pass through and fail the test.
std::string launchError(const std::function<void()>& launch) {
    try {
        launch();
    } catch (const WynfoldError& error) {
        return error.description();
    }
    return "no error";
}

TEST(ChromeProfileResolver, TheCatalogIsReadAtFirstUseAndThenAtMostOnceInFiveSeconds) {
    ResolverWorld world;
    EXPECT_EQ(world.resolver.availableProfiles(), (std::vector<BrowserProfile>{work, home}));

    world.writeCatalog(R"({"profile": {"info_cache": {"Profile 2": {"name": "New"}}}})");
    // The first read was at 0 s. At 5.0 s the old two profiles still stand, and at 5.001 s the
    // file is read again.
    world.later(5.0);
    EXPECT_EQ(world.resolver.availableProfiles().size(), 2u) << "5 s is not more than 5 s";
    world.later(0.001);
    EXPECT_EQ(world.resolver.availableProfiles(),
              (std::vector<BrowserProfile>{BrowserProfile{"Profile 2", "New"}}));

    world.writeCatalog("{ broken");
    world.later(6);
    EXPECT_TRUE(world.resolver.availableProfiles().empty()) << "a good catalog does not survive";
    world.writeCatalog(twoProfiles);
    // The failed read was 5 s ago, which is not yet more than the limit, so the repaired file goes
    // unnoticed until 5.5 s.
    world.later(5);
    EXPECT_TRUE(world.resolver.availableProfiles().empty()) << "the failed read counts as a look";
    world.later(0.5);
    EXPECT_EQ(world.resolver.availableProfiles().size(), 2u);
}

TEST(ChromeProfileResolver, AClockSetBackMakesTheCatalogDueAtOnce) {
    ResolverWorld world;
    ASSERT_EQ(world.resolver.availableProfiles().size(), 2u);
    world.writeCatalog("{}");
    // The catalog's age is now minus 3600 s, which no test for "more than 5 s" would meet, so a
    // negative age has to count as due.
    world.later(-3600);
    EXPECT_TRUE(world.resolver.availableProfiles().empty())
        << "waiting for the clock to catch up would keep a stale catalog for an hour";
}

TEST(ChromeProfileResolver, ACatalogFileOfSixteenMillionBytesOrMoreIsNotTaken) {
    ResolverWorld world;
    // Trailing spaces leave the JSON valid, so the two files differ in size only: 15,999,999 bytes
    // are read and one byte more is refused.
    const auto padded = [](std::size_t size) {
        return twoProfiles + std::string(size - twoProfiles.size(), ' ');
    };
    world.writeCatalog(padded(15'999'999));
    EXPECT_EQ(world.resolver.availableProfiles().size(), 2u);
    world.writeCatalog(padded(16'000'000));
    world.later(6);
    EXPECT_TRUE(world.resolver.availableProfiles().empty());
}

TEST(ChromeProfileResolver, WithoutACatalogNoWindowIsSearched) {
    ResolverWorld world;
    world.window(0, "Home");
    std::filesystem::remove(world.data / "Local State");

    EXPECT_EQ(world.ask(), std::nullopt);
    EXPECT_EQ(world.accessibility.reads, 0);

    world.writeCatalog(twoProfiles);
    world.later(6);
    EXPECT_EQ(world.ask(), home) << "no search was kept from before; this one starts and ends";
}

TEST(ChromeProfileResolver, ASearchLongerThanOneBudgetGoesOnAtTheNextQuestion) {
    ResolverWorld world;
    // Two reads of 1 ms per group: the 0.1 s budget ends some 50 nodes in, before the toolbar.
    world.window(0, "Ada Lovelace", 80);
    // The 80 groups alone need about 160 ms, more than one budget of 100 ms. A search that began
    // again at the window would spend each budget on the same groups and never reach the toolbar.
    world.accessibility.readCost = seconds(0.001);

    const auto started = world.world.clock.now();
    EXPECT_EQ(world.ask(), std::nullopt);
    // The 5 ms above the budget leave room to finish the node at hand when time runs out.
    EXPECT_LT(world.world.clock.now().secondsSince(started), 0.105);
    // The wall clock has not moved, so this is the unfinished walk going on, not the repeat that
    // comes after 2 s.
    EXPECT_EQ(world.ask(), home) << "the second question goes on where the first stopped";
    EXPECT_EQ(world.accessibility.timeouts.at(5), 0.03);
    // Window, outer group, 80 empty groups, toolbar and two buttons: 1 + 1 + 80 + 1 + 2 = 85.
    EXPECT_EQ(world.accessibility.timeouts.size(), 85u) << "every node visited";

    const int reads = world.accessibility.reads;
    world.later(60);
    EXPECT_EQ(world.ask(), home);
    EXPECT_EQ(world.accessibility.reads, reads) << "a match is answered from memory";
}

TEST(ChromeProfileResolver, AnotherElementUnderTheSameWindowNumberStartsOver) {
    ResolverWorld world;
    world.window(0, "Work");
    world.window(1000, "Home");
    EXPECT_EQ(world.ask(1, 7), work);
    // The search is stored under number 7 but belongs to the element it started from. Without that
    // check, the new window would be given the old one's Work.
    EXPECT_EQ(world.ask(1001, 7), home);
    EXPECT_EQ(world.ask(1, 8), work) << "each window number keeps its own search";
}

TEST(ChromeProfileResolver, AWalkWithoutAMatchIsRepeatedOnlyAfterTwoSeconds) {
    ResolverWorld world;
    world.window(0, "Guest");
    EXPECT_EQ(world.ask(), std::nullopt);
    const int reads = world.accessibility.reads;

    world.accessibility.nodes[5].title = "Work";
    world.later(1.99);
    EXPECT_EQ(world.ask(), std::nullopt);
    EXPECT_EQ(world.accessibility.reads, reads) << "no Accessibility traffic within 2 s";
    // Brings the pause to exactly 2 s, which is enough here, whereas the catalog needs more than
    // its 5 s.
    world.later(0.01);
    EXPECT_EQ(world.ask(), work) << "walked again from the window";

    world.accessibility.nodes[5].title = "Ada Lovelace";
    // Both profiles are now named Work, so the match found under that title no longer points to
    // one profile. The new walk reads Ada Lovelace, a label that only Profile 1 carries.
    world.writeCatalog(R"({"profile": {"info_cache": {"Default": {"name": "Work"},
        "Profile 1": {"name": "Work", "gaia_name": "Ada Lovelace"}}}})");
    world.later(6);
    EXPECT_EQ(world.ask(), (BrowserProfile{"Profile 1", "Work"}))
        << "labels the catalog no longer tells apart count as no match, and 2 s have passed";
}

TEST(ChromeProfileResolver, AWindowThatKeepsItsControlsToItselfIsUnreadableUntilItShowsThem) {
    ResolverWorld world;
    world.window(0, "Work");
    world.window(1000, "Home");
    // The two windows differ only in the error their root gives for its children. notImplemented
    // is taken as a refusal, cannotComplete as an app that was too slow.
    world.accessibility.nodes[1].childrenError = AXError::notImplemented;
    world.accessibility.nodes[1001].childrenError = AXError::cannotComplete;

    EXPECT_EQ(world.ask(1, 7), std::nullopt);
    EXPECT_EQ(world.resolver.untoldProfile(7), UntoldProfile::unreadable);
    EXPECT_EQ(world.ask(1001, 8), std::nullopt);
    EXPECT_EQ(world.resolver.untoldProfile(8), UntoldProfile::notYet)
        << "a slow answer is no answer yet";
    EXPECT_EQ(world.resolver.untoldProfile(9), UntoldProfile::notYet) << "never asked";

    world.accessibility.nodes[1].childrenError.reset();
    world.later(2);
    EXPECT_EQ(world.ask(1, 7), work) << "the restarted browser shows its controls";
    // Once a window is matched, the earlier unreadable verdict is gone.
    EXPECT_EQ(world.resolver.untoldProfile(7), UntoldProfile::notYet);
}

TEST(ChromeProfileResolver, AProfileTwoWalksIn15SecondsDoNotTellIsUnidentifiedUntilOneDoes) {
    // A browser keeping its data in another folder names a profile its usual catalog lacks; a
    // browser without a catalog at all cannot be matched either, and is not walked.
    for (const bool hasCatalog : {true, false}) {
        SCOPED_TRACE(hasCatalog ? "a profile the catalog lacks" : "no catalog");
        ResolverWorld world;
        world.window(0, "Person 1");
        if (!hasCatalog)
            std::filesystem::remove(world.data / "Local State");

        EXPECT_EQ(world.ask(), std::nullopt);
        world.later(20);
        // With a catalog, 20 s are not enough by themselves and a second walk has to fail as well.
        // Without one there is nothing to walk, so the time since the first question decides.
        if (hasCatalog) {
            EXPECT_EQ(world.resolver.untoldProfile(7), UntoldProfile::notYet)
                << "one walk is not enough";
            EXPECT_EQ(world.ask(), std::nullopt);
        }
        EXPECT_EQ(world.resolver.untoldProfile(7), UntoldProfile::unidentified);

        // Another process's window under the same number is asked about afresh.
        EXPECT_EQ(world.resolver.profile(AXElement(1, 4242), 7), std::nullopt);
        EXPECT_EQ(world.resolver.untoldProfile(7), UntoldProfile::notYet);
        world.resolver.retainWindows({});
        EXPECT_EQ(world.resolver.untoldProfile(7), UntoldProfile::notYet) << "forgotten";

        if (hasCatalog) {
            world.later(20);
            world.accessibility.nodes[5].title = "Work";
            EXPECT_EQ(world.ask(), work) << "looks go on and tell it once it shows";
        }
    }
}

TEST(ChromeProfileResolver, AWindowIsNotUnidentifiedBefore15Seconds) {
    ResolverWorld world;
    world.window(0, "Person 1");
    // Looks at 0, 2.1 and so on up to 12.6 s, each far enough from the last to walk again. The
    // loop ends at 7 x 2.1 = 14.7 s, so only the time is still short.
    for (int look = 0; look < 7; ++look) {
        EXPECT_EQ(world.ask(), std::nullopt);
        world.later(2.1);
    }
    EXPECT_EQ(world.resolver.untoldProfile(7), UntoldProfile::notYet) << "14.7 s";
    // At 15.0 s the verdict changes with no further question about the window: untoldProfile
    // weighs the time when it is called.
    world.later(0.3);
    EXPECT_EQ(world.resolver.untoldProfile(7), UntoldProfile::unidentified);
}

TEST(ChromeProfileResolver, AClockSetBackRepeatsAWalkWithoutAMatch) {
    ResolverWorld world;
    world.window(0, "Guest");
    EXPECT_EQ(world.ask(), std::nullopt);
    world.accessibility.nodes[5].title = "Work";
    // The last walk now lies 1 s in the future. Waiting for a 2 s gap would take 3 s of wall time,
    // so a clock set back makes the walk due.
    world.later(-1);
    EXPECT_EQ(world.ask(), work);
}

TEST(ChromeProfileResolver, RetainWindowsForgetsTheSearchesOfWindowsNoLongerListed) {
    ResolverWorld world;
    world.window(0, "Work");
    EXPECT_EQ(world.ask(1, 7), work);
    EXPECT_EQ(world.ask(1, 8), work);
    // A remembered match does not notice the new title, so Work means that the search was kept and
    // Home that it was made again.
    world.accessibility.nodes[5].title = "Home";

    world.resolver.retainWindows({8});
    EXPECT_EQ(world.ask(1, 7), home) << "searched afresh";
    EXPECT_EQ(world.ask(1, 8), work) << "kept";
    world.resolver.retainWindows({});
    EXPECT_EQ(world.ask(1, 8), home);
}

TEST(ChromeProfileResolver, LaunchOpensTheBrowserWithTheProfileSwitchAsOneArgument) {
    ResolverWorld world;
    const auto launch = world.resolver.launch(home, ChromeProfileResolver::ProfileWindow::first);
    // The name differs from the catalog's and the launch still goes through: the folder is what is
    // checked and what goes into the switch.
    world.resolver.launch(BrowserProfile{"Default", "Another name"},
                          ChromeProfileResolver::ProfileWindow::another);

    const auto& requests = world.world.desktop.openRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].location, *world.world.desktop.workspace().urlForApplication(chromeID));
    // The space in "Profile 1" stays inside a single argument. Split in two, the browser would
    // receive "--profile-directory=Profile" and a stray "1".
    EXPECT_EQ(requests[0].configuration,
              (platform::OpenConfiguration{.activates = false,
                                           .addsToRecentItems = false,
                                           .createsNewApplicationInstance = true,
                                           .arguments = {"--profile-directory=Profile 1"}}));
    EXPECT_EQ(requests[1].configuration.arguments,
              (std::vector<std::string>{"--profile-directory=Default", "--new-window"}));
    EXPECT_FALSE(launch->finished) << "answered later, through the event loop";
    world.world.clock.runUntilIdle();
    EXPECT_TRUE(launch->finished);
    EXPECT_TRUE(launch->pid);
}

TEST(ChromeProfileResolver, LaunchRefusesAFolderItCannotVouchForAndOpensNothing) {
    const struct {
        const char* name;
        std::string folder;
        // Spoils one condition in a world that is otherwise fit to launch. It is empty where the
        // folder's name is itself the reason to refuse.
        std::function<void(ResolverWorld&)> change;
    } cases[] = {
        {"the guest profile", "Guest Profile", {}},
        {"a line break after the number", "Profile 1\n", {}},
        {"a folder climbing out", "Profile 1/../../x", {}},
        {"a folder outside the catalog", "Profile 2",
         [](ResolverWorld& world) { std::filesystem::create_directory(world.data / "Profile 2"); }},
        {"a catalog folder missing on disk", "Profile 1",
         [](ResolverWorld& world) { std::filesystem::remove(world.data / "Profile 1"); }},
        {"no catalog", "Profile 1", [](ResolverWorld& world) { world.writeCatalog("[]"); }},
        {"the browser names no program", "Profile 1",
         [](ResolverWorld& world) { world.world.desktop.app(chromeID)->executable.reset(); }},
        {"the browser not installed", "Profile 1",
         [](ResolverWorld& world) {
             world.world.desktop.app(chromeID)->bundleID = "org.example.Other";
         }},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        ResolverWorld world;
        // Calling an empty std::function throws, so cases without a change must skip this step.
        if (example.change)
            example.change(world);
        EXPECT_EQ(launchError([&] {
                      world.resolver.launch({example.folder, "Home"},
                                            ChromeProfileResolver::ProfileWindow::another);
                  }),
                  unavailable);
        // The refusal has to come before the workspace is asked. An error thrown afterwards would
        // still leave a browser opening.
        EXPECT_TRUE(world.world.desktop.openRequests().empty());
    }
}

} // namespace
} // namespace wynfold
