// The catalog's rules for names, windows and missing setups, and what each change keeps.
#include "WynfoldCore/Catalog/SetupCatalog.h"
#include "WynfoldCore/Setups/SetupsFile.h"

#include <gtest/gtest.h>
#include <variant>

namespace wynfold {
namespace {

// Checks the catalog's operations, which take a list of setups and return either a changed list or
// an error. The tests start from the same two setups, Work at position 0 and Home at position 1,
// apply one or more changes and compare the outcome with a fresh copy of that list. The ids are
// fixed so that results can be compared exactly, and `goneID` belongs to no setup in the lists.
// Time is passed in as a value, so saved dates are predictable.
const UUID workID = *UUID::parse("11111111-1111-4111-8111-111111111111");
const UUID homeID = *UUID::parse("22222222-2222-4222-8222-222222222222");
const UUID goneID = *UUID::parse("33333333-3333-4333-8333-333333333333");
// The two dates differ so that a test can see whether a change refreshed `savedAt` or left it
// alone.
const Date earlier{1000};
const Date now{2000};

// Windows differ only in their id, which is therefore enough to tell which ones ended up in a
// setup.
SavedAssignment window(std::uint32_t id) {
    return SavedAssignment{.id = id,
                           .pid = 40,
                           .bundleID = "org.example.Editor",
                           .appName = "Editor",
                           .displayID = "SCREEN-A",
                           .desktopIndex = 1};
}

SavedRestoreLayout layout() {
    return SavedRestoreLayout::make({"SCREEN-A"}, {{"SCREEN-A", "SCREEN-A"}}, {});
}

// Work (with a policy and remembered layouts) and Home, in that order.
std::vector<SavedSetup> workAndHome() {
    // Each call builds an equal list, so a test can change one copy and compare it with another.
    // Home has no screens, layouts or policy, which makes it the setup to use for adding a value
    // that was absent.
    return {
        SavedSetup{.id = workID,
                   .name = "Work",
                   .savedAt = earlier,
                   .assignments = {window(1)},
                   .screens = std::vector<SavedScreen>{{"SCREEN-A", "Left", false}},
                   .restoreLayouts = std::vector<SavedRestoreLayout>{layout()},
                   .appOpeningPolicy = AppOpeningPolicy::never},
        SavedSetup{.id = homeID, .name = "Home", .savedAt = earlier, .assignments = {window(2)}},
    };
}

using Outcome = std::variant<std::string, SetupCatalogError>; // the stored name, or the error

// The name of the setup at `position` in the changed list, or the refusal.
Outcome outcomeOf(const Result<SetupList, SetupCatalogError>& result, std::size_t position) {
    // Folding the error and the name into one value lets a table column hold either, so accepted
    // and refused names share the same check.
    if (!result)
        return result.error();
    // `position` must exist in the changed list: 0 for Work, 2 for a setup appended after Work and
    // Home.
    return (*result)[position].name;
}

TEST(SetupCatalog, NameCasesForSavingANewSetupAndRenamingWork) {
    struct Case {
        const char* typed;
        Outcome savedAsNew;
        Outcome workRenamed;
    };
    const auto empty = SetupCatalogError::emptyName;
    const auto taken = SetupCatalogError::duplicateName;
    // Names are trimmed before they are stored and compared without regard to letter case or
    // accents, so "Wörk" collides with Work and "hôme" with Home. The setup being changed is left
    // out of its own comparison, which is why Work may become "WORK" but not "hôme". A no-break
    // space counts as blank.
    const Case cases[] = {
        {" Studio \n", "Studio", "Studio"},
        {"\t \n\u00A0", empty, empty},
        {"", empty, empty},
        {" Work ", taken, "Work"},
        {"work", taken, "work"}, // Work may take its own name in other letter case
        {"WORK", taken, "WORK"},
        {"Wörk", taken, "Wörk"},
        {"Work 2", "Work 2", "Work 2"},
        {"hôme", taken, taken},
        {"\uFF37ork", "\uFF37ork", "\uFF37ork"}, // a full-width W is not folded
    };
    for (const auto& [typed, savedAsNew, workRenamed] : cases) {
        SCOPED_TRACE(std::string("name \"") + typed + "\"");
        // An empty id asks for a new setup, while `workID` further down asks for the windows of
        // Work to be replaced.
        const auto saved =
            SetupCatalog::saving(typed, {window(9)}, std::nullopt, {}, workAndHome(), now);
        EXPECT_EQ(outcomeOf(saved, 2), savedAsNew);
        EXPECT_EQ(outcomeOf(SetupCatalog::renaming(workID, typed, workAndHome()), 0), workRenamed);
        // Replacing Work's windows follows the same rule as renaming it.
        const auto replaced =
            SetupCatalog::saving(typed, {window(9)}, workID, {}, workAndHome(), now);
        EXPECT_EQ(outcomeOf(replaced, 0), workRenamed);
    }
}

TEST(SetupCatalog, ChecksRunInTheirOrder) {
    struct Case {
        const char* what;
        Result<SetupList, SetupCatalogError> result;
        SetupCatalogError expected;
    };
    const auto setups = workAndHome();
    // Rows that break two rules at once show which check comes first. The name is checked before
    // the windows, and the windows before the id: "home" without windows gives `duplicateName`,
    // and "New" without windows for a gone setup gives `emptyWindows`. Looking for the setup
    // earlier would turn several of these into `missingSetup`.
    const Case cases[] = {
        {"blank name without windows", SetupCatalog::saving(" ", {}, std::nullopt, {}, setups, now),
         SetupCatalogError::emptyName},
        {"taken name without windows",
         SetupCatalog::saving("home", {}, std::nullopt, {}, setups, now),
         SetupCatalogError::duplicateName},
        {"no windows for a gone setup", SetupCatalog::saving("New", {}, goneID, {}, setups, now),
         SetupCatalogError::emptyWindows},
        {"windows for a gone setup",
         SetupCatalog::saving("New", {window(9)}, goneID, {}, setups, now),
         SetupCatalogError::missingSetup},
        {"gone setup renamed to a taken name", SetupCatalog::renaming(goneID, "HOME", setups),
         SetupCatalogError::duplicateName},
        {"gone setup renamed to a blank name", SetupCatalog::renaming(goneID, "\n", setups),
         SetupCatalogError::emptyName},
        {"gone setup renamed to a new name", SetupCatalog::renaming(goneID, "New", setups),
         SetupCatalogError::missingSetup},
    };
    for (const auto& [what, result, expected] : cases) {
        // Stops here if the change was accepted, as there would be no error to read.
        ASSERT_FALSE(result.ok()) << what;
        EXPECT_EQ(result.error(), expected) << what;
    }
}

TEST(SetupCatalog, ErrorsSayWhatToDo) {
    // The wording is compared exactly, so a change to a message has to be made here as well.
    EXPECT_EQ(description(SetupCatalogError::emptyName), "Give your setup a name.");
    EXPECT_EQ(description(SetupCatalogError::duplicateName),
              "A setup with that name already exists. Choose another name.");
    EXPECT_EQ(description(SetupCatalogError::missingSetup),
              "This setup is no longer available. Close this sheet and try again.");
    EXPECT_EQ(description(SetupCatalogError::emptyWindows),
              "Open an app window before saving a setup.");
}

TEST(SetupCatalog, SavingANewSetupAppendsItWithTheScreens) {
    const std::vector<SavedScreen> screens{{"SCREEN-A", "Left", true},
                                           {"SCREEN-B", "Right", false}};
    const auto result = SetupCatalog::saving(" Studio ", {window(7), window(8)}, std::nullopt,
                                             screens, workAndHome(), now);
    ASSERT_TRUE(result.ok());
    ASSERT_EQ(result->size(), 3u);
    // The setups already in the list keep their content and place; the new one goes behind them.
    EXPECT_EQ((*result)[0], workAndHome()[0]);
    EXPECT_EQ((*result)[1], workAndHome()[1]);
    const auto& added = result->back();
    // The id is made during the save and cannot be known beforehand, so the test only requires
    // that it differs from the two in use.
    EXPECT_NE(added.id, workID);
    EXPECT_NE(added.id, homeID);
    EXPECT_EQ(added.name, "Studio");
    EXPECT_EQ(added.savedAt, now);
    EXPECT_EQ(added.assignments, (std::vector<SavedAssignment>{window(7), window(8)}));
    EXPECT_EQ(added.screens, screens);
    // Both stay empty, not set to a default. For the policy, empty is also how following the
    // global setting is stored.
    EXPECT_FALSE(added.restoreLayouts);
    EXPECT_FALSE(added.appOpeningPolicy);
}

TEST(SetupCatalog, ReplacingWindowsKeepsIdentityPlaceAndPolicyButForgetsLayouts) {
    const std::vector<SavedScreen> screens{{"SCREEN-B", "Right", false}};
    // The name differs from Work only in letter case, so this save also changes the name to the
    // new spelling.
    const auto result =
        SetupCatalog::saving("work", {window(5)}, workID, screens, workAndHome(), now);
    ASSERT_TRUE(result.ok());
    ASSERT_EQ(result->size(), 2u);
    const auto& work = result->front();
    EXPECT_EQ(work.id, workID);
    EXPECT_EQ(work.name, "work");
    // Replacing the windows counts as a new save, so the date moves from 1000 to 2000, whereas
    // renaming leaves it alone.
    EXPECT_EQ(work.savedAt, now);
    EXPECT_EQ(work.assignments, std::vector<SavedAssignment>{window(5)});
    EXPECT_EQ(work.screens, screens);
    // Work starts with one remembered layout, so an empty value here means the save cleared it.
    EXPECT_FALSE(work.restoreLayouts);
    // `saving` has no parameter for the policy, so it has to be carried over from the setup being
    // replaced.
    EXPECT_EQ(work.appOpeningPolicy, AppOpeningPolicy::never);
    EXPECT_EQ((*result)[1], workAndHome()[1]);
}

TEST(SetupCatalog, RenamingChangesOnlyTheName) {
    const auto result = SetupCatalog::renaming(workID, " Office\n", workAndHome());
    ASSERT_TRUE(result.ok());
    // Comparing the whole list shows that the date, windows, layouts and policy of Work stay as
    // they were, and Home too.
    auto expected = workAndHome();
    expected[0].name = "Office";
    EXPECT_EQ(*result, expected);
}

TEST(SetupCatalog, NamesAlreadyCollidingInTheFileBlockEachOther) {
    auto setups = workAndHome();
    // Set by hand, because `renaming` would refuse to create this state.
    setups[1].name = "work";
    // Leaving a setup out of its own comparison does not help here, since the other one still
    // matches "WORK". The refusal therefore applies whichever of the two is renamed.
    for (const auto& id : {workID, homeID}) {
        const auto result = SetupCatalog::renaming(id, "WORK", setups);
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error(), SetupCatalogError::duplicateName);
    }
}

TEST(SetupCatalog, PuttingBackAPreviousCopyKeepsTheCurrentNameAndPolicy) {
    const auto previous = workAndHome()[0];
    // This save changes the name, windows, screens and date and clears the layouts; the next step
    // changes the policy. Every part that is to come back or be kept now differs from the copy.
    auto updated = SetupCatalog::saving("Office", {window(5)}, workID, {}, workAndHome(), now);
    ASSERT_TRUE(updated.ok());
    updated = SetupCatalog::settingAppOpeningPolicy(AppOpeningPolicy::always, workID, *updated);
    ASSERT_TRUE(updated.ok());

    const auto restored = SetupCatalog::restoringComposition(previous, *updated);
    ASSERT_TRUE(restored.ok());
    // Everything not overridden below comes from the earlier copy: window 1, the date 1000, the
    // screen and the remembered layout.
    auto expected = previous;
    expected.name = "Office";
    expected.appOpeningPolicy = AppOpeningPolicy::always;
    EXPECT_EQ(restored->front(), expected);

    auto gone = previous;
    // The setup is looked up by id, so changing the id alone is enough for the copy to find no
    // counterpart.
    gone.id = goneID;
    const auto missing = SetupCatalog::restoringComposition(gone, *updated);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error(), SetupCatalogError::missingSetup);
}

TEST(SetupCatalog, FollowingTheGlobalSettingStoresNoPolicy) {
    // Work starts with `never`, so this has to remove a stored policy and not merely leave an
    // empty one alone.
    const auto global =
        SetupCatalog::settingAppOpeningPolicy(AppOpeningPolicy::useGlobal, workID, workAndHome());
    ASSERT_TRUE(global.ok());
    EXPECT_FALSE(global->front().appOpeningPolicy);
    // The key must be missing from the encoded setup altogether; a null would still count as
    // contained.
    EXPECT_FALSE(SetupsFile::encode(*global)[0].contains("appOpeningPolicy"));

    // The opposite direction: Home has no policy at first, so the key has to appear in the file,
    // with the policy written as text.
    const auto never =
        SetupCatalog::settingAppOpeningPolicy(AppOpeningPolicy::never, homeID, workAndHome());
    ASSERT_TRUE(never.ok());
    EXPECT_EQ(SetupsFile::encode(*never)[1]["appOpeningPolicy"], "never");

    const auto missing =
        SetupCatalog::settingAppOpeningPolicy(AppOpeningPolicy::always, goneID, workAndHome());
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error(), SetupCatalogError::missingSetup);
}

} // namespace
} // namespace wynfold
