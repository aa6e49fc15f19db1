// The current setup's id in the user defaults, and which setup it stands for.
#include "WynfoldCore/Catalog/CurrentSetupSelection.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

// Checks how the current setup is remembered and found again. `storedID` and `store` move an id
// between the user defaults and the program, and `resolve` then picks the setup it stands for from
// a list. The storage tests use in-memory defaults; `resolve` needs only the id and the list, so
// its cases run without any.
const UUID firstID = *UUID::parse("A1B2C3D4-E5F6-4718-9A2B-3C4D5E6F7A8B");
const UUID secondID = *UUID::parse("0F1E2D3C-4B5A-4968-8776-655443322110");

SavedSetup setup(const UUID& id, const char* name) {
    return SavedSetup{.id = id, .name = name};
}

TEST(CurrentSetupSelection, ReadsTheStoredIdInEitherCaseAndWritesUpperCase) {
    auto defaults = UserDefaults::inMemory("test");
    EXPECT_EQ(CurrentSetupSelection::storedID(defaults), std::nullopt);

    ASSERT_TRUE(defaults.set("currentSetupID", "a1b2c3d4-e5f6-4718-9a2b-3c4d5e6f7a8b").ok());
    // The text is lower case but the comparison is between parsed ids, so letter case plays no
    // part in it.
    EXPECT_EQ(CurrentSetupSelection::storedID(defaults), firstID);
    // Reading and storing back is enough to normalize the text, as the next check shows.
    ASSERT_TRUE(
        CurrentSetupSelection::store(CurrentSetupSelection::storedID(defaults), defaults).ok());
    EXPECT_EQ(defaults.text("currentSetupID"), "A1B2C3D4-E5F6-4718-9A2B-3C4D5E6F7A8B");

    ASSERT_TRUE(CurrentSetupSelection::store(std::nullopt, defaults).ok());
    EXPECT_FALSE(defaults.object("currentSetupID")) << "no id removes the key, not an empty text";
}

TEST(CurrentSetupSelection, MalformedStoredValuesReadAsNoId) {
    auto defaults = UserDefaults::inMemory("test");
    // Covers values of the wrong type as well as bad text. They share one defaults object, and
    // each value replaces the one before.
    for (const auto& value :
         {DefaultsValue("not a uuid"), DefaultsValue(""), DefaultsValue(true), DefaultsValue(7)}) {
        ASSERT_TRUE(defaults.set("currentSetupID", value).ok());
        EXPECT_EQ(CurrentSetupSelection::storedID(defaults), std::nullopt);
    }
}

TEST(CurrentSetupSelection, ResolvesAnIdOnlyToItsOwnSetup) {
    const std::vector<SavedSetup> one{setup(firstID, "Work")};
    const std::vector<SavedSetup> two{setup(firstID, "Work"), setup(secondID, "Home")};
    struct Case {
        const char* what;
        std::optional<UUID> id;
        std::vector<SavedSetup> setups;
        std::optional<std::string> resolved;
    };
    // A given id must match exactly: with `secondID` gone, the one remaining setup is not taken in
    // its place. Only when there is no id at all does a sole setup stand in, and with two setups
    // the choice would be ambiguous, so the result is empty.
    const Case cases[] = {
        {"id of the second of two", secondID, two, "Home"},
        {"id that is gone, one setup left", secondID, one, std::nullopt},
        {"no id, one setup", std::nullopt, one, "Work"},
        {"no id, two setups", std::nullopt, two, std::nullopt},
        {"no id, no setups", std::nullopt, {}, std::nullopt},
    };
    for (const auto& [what, id, setups, resolved] : cases) {
        const auto current = CurrentSetupSelection::resolve(id, setups);
        EXPECT_EQ(current ? std::optional(current->name) : std::nullopt, resolved) << what;
    }
}

} // namespace
} // namespace wynfold
