// The Chromium family as one app: which of its installed entries is the browser, where that
// browser keeps its profiles, and which app id its entries report.
#include "Platform/Time/VirtualClock.h"
#include "Platform/X11/BrowserFamily.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace wynfold::platform::x11 {
namespace {

namespace fs = std::filesystem;

// Entries and profile data live in separate folders under one temporary root, so a test can
// install a browser without data. GoogleTest builds a new fixture for each test, so nothing
// carries over between them.
struct BrowserEntries : ::testing::Test {
    void install(const std::string& id) {
        fs::create_directories(root / "applications");
        testing::writeFile(root / "applications" / (id + ".desktop"),
                           "[Desktop Entry]\nType=Application\nName=" + id + "\nExec=/usr/bin/" +
                               id + " %U\n");
    }
    // A browser that has been run is imitated by its folder under the config root with a "Local
    // State" file in it.
    void keepData(const std::string& folder) {
        fs::create_directories(root / "config" / folder);
        testing::writeFile(root / "config" / folder / "Local State", "{}");
    }
    // The id of the entry chosen as the browser, "none" when there is none.
    std::string chosen() {
        // A new index for each question picks up entries installed since the last one, without
        // having to move the virtual clock.
        DesktopEntryIndex entries({root / "applications"}, "C", clock);
        const auto entry = browserFamily::installedEntry(entries, root / "config");
        return entry ? entry->id : "none";
    }
    std::optional<fs::path> dataFolder() {
        DesktopEntryIndex entries({root / "applications"}, "C", clock);
        const auto entry = browserFamily::installedEntry(entries, root / "config");
        // Empty can mean two things here: no browser was found, or the one found has no known data
        // folder.
        return entry ? browserFamily::dataFolder(*entry, root / "config") : std::nullopt;
    }

    testing::TemporaryFolder root;
    VirtualClock clock;
};

// The steps build on each other, since installed entries and data stay in place, so their order
// matters.
TEST_F(BrowserEntries, TheBrowserWithDataComesFirstThenTheFamilysOrder) {
    EXPECT_EQ(chosen(), "none");
    EXPECT_EQ(dataFolder(), std::nullopt);

    install("chromium-browser");
    EXPECT_EQ(chosen(), "chromium-browser");
    EXPECT_EQ(dataFolder(), root / "config/chromium") << "it keeps its data as chromium does";

    install("chromium");
    install("google-chrome");
    // None of the three has data yet, so the family's own order decides and google-chrome wins.
    EXPECT_EQ(chosen(), "google-chrome");
    EXPECT_EQ(dataFolder(), root / "config/google-chrome");

    keepData("chromium");
    EXPECT_EQ(chosen(), "chromium") << "the browser the user has run holds the profiles";
    EXPECT_EQ(dataFolder(), root / "config/chromium");
    // With data present for both, having data no longer separates them and the family's order
    // decides again.
    keepData("google-chrome");
    EXPECT_EQ(chosen(), "google-chrome");
}

TEST(BrowserFamily, EveryEntryOfTheFamilyReportsOneBundleID) {
    for (const std::string id : {"google-chrome", "chromium", "chromium-browser"})
        EXPECT_EQ(browserFamily::bundleIDOf(DesktopEntry{.id = id}), "com.google.Chrome") << id;
    // Ids are matched whole and in exact case: a longer id such as "chromium-x" or the capitalised
    // "Chromium" is outside the family and reports itself.
    for (const std::string id : {"firefox-esr", "chromium-x", "Chromium"})
        EXPECT_EQ(browserFamily::bundleIDOf(DesktopEntry{.id = id}), id);
    EXPECT_EQ(browserFamily::dataFolder(DesktopEntry{.id = "firefox-esr"}, "/config"),
              std::nullopt);
}

} // namespace
} // namespace wynfold::platform::x11
