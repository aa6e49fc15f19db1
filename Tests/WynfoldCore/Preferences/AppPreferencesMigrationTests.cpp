// The one-time copy of earlier settings: what is taken, from where, and that it happens once.
#include "TestSupport/TemporaryFolder.h"
#include "WynfoldCore/Preferences/AppPreferencesMigration.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

using Migration = AppPreferencesMigration;
// These are built from the migration's own constants, so the expected dictionaries below follow a
// renamed key by themselves.
const std::string updatesKey(Migration::automaticallyChecksForUpdatesKey);
const std::string flagKey(Migration::flagKey);

// Everything a previous domain can hand over, each with the kind its key expects.
DefaultsDictionary fullPreviousDomain() {
    // The values are picked to make the copy visible: one Boolean is false, so a copy that took
    // false for missing would fail, and the setup ID is in lowercase because the migration is
    // expected to write it in uppercase. The unrelated key must stay behind.
    return {{"appearance", "dark"},
            {"openClosedApps", false},
            {"showRestoreAnimation", true},
            {updatesKey, true},
            {"currentSetupID", "0f1e2d3c-4b5a-4968-8776-655443322110"},
            {"unrelated", "left behind"}};
}

// Runs one migration on fresh defaults and returns everything they then hold, so a key copied by
// mistake fails a comparison just as a missing one does. An argument of nullopt stands for a
// domain that does not exist, which differs from one that is there but empty.
DefaultsDictionary migrated(const std::optional<DefaultsDictionary>& previous,
                            const std::optional<DefaultsDictionary>& original,
                            const DefaultsDictionary& alreadySet = {}) {
    // A new store for each call keeps the flag set by one case from stopping the migration in the
    // next.
    auto defaults = UserDefaults::inMemory("test");
    // These go in before the migration runs, so it meets them as values the app has already set
    // itself.
    for (const auto& [key, value] : alreadySet)
        EXPECT_TRUE(defaults.set(key, value).ok());
    // EXPECT is used because the ASSERT macros return without a value and do not compile in a
    // function that returns one.
    EXPECT_TRUE(Migration::migrate(defaults, previous, original).ok());
    return defaults.dictionaryRepresentation();
}

TEST(AppPreferencesMigration, CopiesEachSettingOnceWithItsKind) {
    // Both domains hold an appearance here, and the previous domain's dark must win over light.
    // The flag is the one key in the result that comes from neither domain.
    EXPECT_EQ(migrated(fullPreviousDomain(), DefaultsDictionary{{"appearance", "light"}}),
              (DefaultsDictionary{{"appearance", "dark"},
                                  {"openClosedApps", false},
                                  {"showRestoreAnimation", true},
                                  {updatesKey, true},
                                  {"currentSetupID", "0F1E2D3C-4B5A-4968-8776-655443322110"},
                                  {flagKey, true}}));
}

TEST(AppPreferencesMigration, RunsOnceOnly) {
    auto defaults = UserDefaults::inMemory("test");
    // With nothing to copy the run still succeeds and sets the flag. That flag alone must stop the
    // next call, although the next call brings a full domain.
    ASSERT_TRUE(Migration::migrate(defaults, std::nullopt, std::nullopt).ok());
    ASSERT_TRUE(Migration::migrate(defaults, fullPreviousDomain(), std::nullopt).ok());
    EXPECT_EQ(defaults.dictionaryRepresentation(), (DefaultsDictionary{{flagKey, true}}))
        << "a second start copies nothing, even into empty defaults";
}

TEST(AppPreferencesMigration, TakesOnlyValuesOfTheExpectedKindFromTheRightDomain) {
    // One row of the table. The flag is left out of the expected values because the migration sets
    // it in each of these cases, even where it copies nothing.
    struct Case {
        const char* what;
        std::optional<DefaultsDictionary> previous;
        std::optional<DefaultsDictionary> original;
        DefaultsDictionary alreadySet;
        DefaultsDictionary expected; // besides the flag
    };
    // A value of the wrong kind is skipped, not converted: the text YES and the number 1 do not
    // become Booleans. Appearance is matched with its case, so Dark does not qualify and light is
    // taken from the first domain instead. In the row with true and blue neither domain has a
    // usable value, and the key stays unset.
    const Case cases[] = {
        {"no earlier domains", std::nullopt, std::nullopt, {}, {}},
        {"a Boolean stored as text",
         DefaultsDictionary{{"openClosedApps", "YES"}},
         std::nullopt,
         {},
         {}},
        {"a Boolean stored as a number",
         DefaultsDictionary{{"showRestoreAnimation", 1}},
         std::nullopt,
         {},
         {}},
        {"the app's own value wins",
         DefaultsDictionary{{"openClosedApps", true}},
         std::nullopt,
         {{"openClosedApps", false}},
         {{"openClosedApps", false}}},
        {"a value of any kind counts as set",
         DefaultsDictionary{{"appearance", "dark"}},
         std::nullopt,
         {{"appearance", 3}},
         {{"appearance", 3}}},
        {"Booleans come from the previous domain only",
         DefaultsDictionary{},
         DefaultsDictionary{{"showRestoreAnimation", true}},
         {},
         {}},
        {"previous appearance before the first domain's",
         DefaultsDictionary{{"appearance", "dark"}},
         DefaultsDictionary{{"appearance", "light"}},
         {},
         {{"appearance", "dark"}}},
        {"an unknown appearance lets the first domain's through",
         DefaultsDictionary{{"appearance", "Dark"}},
         DefaultsDictionary{{"appearance", "light"}},
         {},
         {{"appearance", "light"}}},
        {"appearance from the first domain alone",
         std::nullopt,
         DefaultsDictionary{{"appearance", "system"}},
         {},
         {{"appearance", "system"}}},
        {"no appearance qualifies",
         DefaultsDictionary{{"appearance", true}},
         DefaultsDictionary{{"appearance", "blue"}},
         {},
         {}},
        {"a current setup that is not a UUID",
         DefaultsDictionary{{"currentSetupID", "Work"}},
         std::nullopt,
         {},
         {}},
        {"a current setup from the first domain",
         std::nullopt,
         DefaultsDictionary{{"currentSetupID", "0F1E2D3C-4B5A-4968-8776-655443322110"}},
         {},
         {}},
    };
    // The names bind by position to the fields of Case. The previous and original domains have the
    // same type, so swapping those two fields without swapping the names here would still compile
    // and test the wrong domain.
    for (const auto& [what, previous, original, alreadySet, expected] : cases) {
        auto withFlag = expected;
        withFlag.emplace(flagKey, true);
        EXPECT_EQ(migrated(previous, original, alreadySet), withFlag) << what;
    }
}

TEST(AppPreferencesMigration, AFlagThatIsNotTrueDoesNotStopIt) {
    // The flag holds the text YES, not the Boolean true, so the migration still runs. It then
    // replaces the text with true, which the comparison below checks along with the copied
    // setting.
    const auto result =
        migrated(DefaultsDictionary{{"openClosedApps", true}}, std::nullopt, {{flagKey, "YES"}});
    EXPECT_EQ(result, (DefaultsDictionary{{"openClosedApps", true}, {flagKey, true}}));
}

TEST(AppPreferencesMigration, AFailedWriteLeavesTheFlagUnsetForTheNextStart) {
    testing::TemporaryFolder folder;
    const auto settings = folder.path() / "settings";
    // The defaults are opened while nothing lies at the path, and the obstacle is put there
    // afterwards. What fails is therefore the writing during the migration, not the opening.
    auto defaults = UserDefaults::persistent("app", settings);
    // A file where the settings folder should be makes every write fail.
    testing::writeFile(settings, "in the way");
    EXPECT_FALSE(Migration::migrate(defaults, fullPreviousDomain(), std::nullopt).ok());
    // The flag must be missing from this same object too. If it were kept in memory after the
    // failure, the retry below would copy nothing.
    EXPECT_FALSE(defaults.object(flagKey));

    // This clears the path, so the same defaults object can write and the second attempt stands
    // for the next start.
    std::filesystem::remove(settings);
    ASSERT_TRUE(Migration::migrate(defaults, fullPreviousDomain(), std::nullopt).ok());
    EXPECT_EQ(defaults.boolean(flagKey), true);
    // Checking a copied value besides the flag shows that the retry did the whole copy and did not
    // just mark it as done.
    EXPECT_EQ(defaults.text("appearance"), "dark");
}

} // namespace
} // namespace wynfold
