// The sentence every app gets that ends a recovery call without its saved windows.
#include "WynfoldCore/Recovery/RecoveryOutcome.h"
#include "WynfoldCore/Recovery/RecoverySentences.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

const std::string browser = "com.google.Chrome";

SavedAssignment saved(std::uint32_t id, const std::string& bundleID, const std::string& name,
                      bool withProfile = false) {
    SavedAssignment result{.id = id, .bundleID = bundleID, .appName = name};
    if (withProfile)
        result.windowIdentity =
            SavedWindowIdentity{.browserProfile = BrowserProfile{"Default", "Person 1"}};
    return result;
}

// No app name and no window identity are set, so for a browser this is a window of unknown
// profile.
AppWindow live(std::uint32_t id, const std::string& bundleID) {
    return AppWindow{.id = id, .pid = 40, .bundleID = bundleID};
}

// The groups stand for different ends. A claimed window or an ordinary one on screen means no
// sentence. Otherwise an earlier launch error comes first, then a window error, then a sentence
// that depends on whether this recovery launched the app.
TEST(RecoveryOutcome, EachAppWithoutItsWindowsGetsOneSentence) {
    const RecoveryRules::BundleGroups groups{
        {"org.example.Done", {saved(1, "org.example.Done", "Done")}},
        {"org.example.Shows", {saved(2, "org.example.Shows", "Shows")}},
        {"org.example.Failed", {saved(3, "org.example.Failed", "Failed")}},
        {"org.example.Checked", {saved(4, "org.example.Checked", "Checked")}},
        {"org.example.Opened",
         {saved(5, "org.example.Opened", "Opened"),
          saved(6, "org.example.Opened", "Opened later")}},
        {"org.example.Idle", {saved(7, "org.example.Idle", "Idle")}},
    };
    // The key is the number of the saved window, 1; the value identifies the live window that took
    // it, number 10.
    const RecoveryRules::ClaimedWindows claimed{
        {1, live(10, "org.example.Done").restoreIdentity()}};
    // "Done" was launched as well, to show that its claim outweighs the launch. For "Opened" the
    // mere presence of a record selects the sentence that says it opened.
    const ApplicationLaunches launches{
        {"org.example.Opened", std::make_shared<ApplicationLaunch>()},
        {"org.example.Done", std::make_shared<ApplicationLaunch>()}};
    const std::vector ordinary{live(20, "org.example.Shows")};
    AppWindowRecovery recovery;
    recovery.launchErrors["org.example.Failed"] = recoverySentences::couldNotOpen("Gone.");
    recovery.windowErrors["org.example.Checked"] = "The window is not ready.";
    // Left over from a check before the window was claimed; it must not reach the result.
    recovery.windowErrors["org.example.Done"] = "An earlier check failed.";

    RecoveryOutcome::addEndMessages(recovery, {.bundleGroups = groups,
                                               .claimed = claimed,
                                               .recoveryLaunches = launches,
                                               .windows = ordinary,
                                               .ordinaryWindows = ordinary,
                                               .opensClosedApps = true});

    // Comparing the whole map also proves that "Done" and "Shows" have no entry. The sentence for
    // "Opened" takes its name from the first saved window of the group, not from "Opened later".
    EXPECT_EQ(recovery.launchErrors,
              (std::map<std::string, std::string>{
                  {"org.example.Failed", "Could not open this app: Gone."},
                  {"org.example.Checked", "The window is not ready."},
                  {"org.example.Opened",
                   "Opened opened without a restorable window. Open a window in the app, then "
                   "retry Restore."},
                  {"org.example.Idle",
                   "Idle has not made a restorable window available. Open a window in the app, "
                   "then retry Restore."},
              }));
}

// The saved window has a profile and the live one has none, so the two can't be matched although
// the browser is on screen. An ordinary app with a window would get no sentence here; the browser
// gets one, provided closed apps may be opened.
TEST(RecoveryOutcome, ABrowserWindowOfUnknownProfileIsNamedWhenProfilesWereSaved) {
    const RecoveryRules::BundleGroups groups{{browser, {saved(1, browser, "Chrome", true)}}};
    auto chromium = live(10, browser);
    // Differs from the saved name "Chrome", so the sentence shows which of the two was used.
    chromium.appName = "Chromium";
    const std::vector windows{chromium};
    for (const bool opens : {true, false}) {
        // A fresh result for each round, or the sentence of the first would still be there when
        // the second expects none.
        AppWindowRecovery recovery;
        RecoveryOutcome::addEndMessages(recovery, {.bundleGroups = groups,
                                                   .claimed = {},
                                                   .recoveryLaunches = {},
                                                   .windows = windows,
                                                   .ordinaryWindows = windows,
                                                   .opensClosedApps = opens,
                                                   .hasBrowserProfiles = true});
        if (opens)
            EXPECT_EQ(recovery.launchErrors.at(browser),
                      "Chromium has an open window whose profile could not be identified. Open "
                      "the saved profiles in Chromium, then use Check again.")
                << "the browser is named by the name its window carries";
        else
            EXPECT_TRUE(recovery.launchErrors.empty()) << "it shows a window, so nothing else";
    }
}

// A sentence is added only if profiles were saved, at least one browser is unreadable, and no
// sentence stands for the browser yet. Several browsers share one entry, their sentences joined by
// a space in the order given.
TEST(RecoveryOutcome, ABrowserWhoseProfilesCannotBeReadSaysSoWhenProfilesWereSaved) {
    // The table builds its expected texts with the same functions as the code, so it checks choice
    // and joining but not wording. The last expectation compares one sentence with a literal for
    // that.
    const auto chrome = recoverySentences::unreadableBrowserProfiles("Chrome");
    const auto chromium = recoverySentences::unreadableBrowserProfiles("Chromium");
    const auto refused = recoverySentences::browserRequestFailed("Chromium", "Gone.");
    const struct {
        const char* name;
        bool hasBrowserProfiles;
        std::vector<std::string> unreadable;
        std::optional<std::string> earlier; // the browser's sentence before
        std::optional<std::string> expected;
    } cases[] = {
        {"one browser", true, {"Chrome"}, std::nullopt, chrome},
        {"two browsers, one after the other",
         true,
         {"Chrome", "Chromium"},
         std::nullopt,
         chrome + " " + chromium},
        {"no saved profile to look for", false, {"Chrome"}, std::nullopt, std::nullopt},
        {"every profile readable", true, {}, std::nullopt, std::nullopt},
        {"an earlier sentence stays", true, {"Chrome"}, refused, refused},
    };
    for (const auto& test : cases) {
        AppWindowRecovery recovery;
        // The entry is keyed by this one bundle id even when the sentence is about Chromium.
        if (test.earlier)
            recovery.launchErrors[browser] = *test.earlier;
        RecoveryOutcome::addUnreadableProfileMessage(recovery, test.hasBrowserProfiles,
                                                     test.unreadable);
        const auto found = recovery.launchErrors.find(browser);
        // `find` does not create an entry the way `[]` would, so a missing sentence is told apart
        // from an empty one.
        EXPECT_EQ(found == recovery.launchErrors.end() ? std::nullopt
                                                       : std::optional(found->second),
                  test.expected)
            << test.name;
    }
    EXPECT_EQ(chrome, "Chrome was already open when Wynfold started, so its profiles cannot be "
                      "read. Restart Chrome so Wynfold can read its profiles.");
}

} // namespace
} // namespace wynfold
