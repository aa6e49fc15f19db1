// setups.json as its store writes it, a changed setup at a time: after every change the app makes
// the file holds exactly the text of the whole list, and a failed write leaves the file as it was
// for the next one to start from.
#include "TestSupport/FileModesEnforced.h"
#include "TestSupport/TemporaryFolder.h"
#include "Wynfold/Model/FileSetupStore.h"
#include "WynfoldCore/Catalog/SetupCatalog.h"
#include "WynfoldCore/Setups/SetupsFile.h"
#include "WynfoldCore/Storage/WynfoldPersistence.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

using testing::readFile;
using testing::TemporaryFolder;

SavedSetup setupOf(const std::string& name, int windows) {
    std::vector<SavedAssignment> assignments;
    for (int index = 0; index < windows; ++index)
        assignments.push_back(SavedAssignment{
            .id = static_cast<std::uint32_t>(index + 1),
            .pid = 300,
            .bundleID = "org.example.Editor",
            .appName = "Editor",
            .displayID = "A",
            .desktopIndex = 1,
            .windowSize = Size{800.5, 600},
            .windowTitle = "Notes \"" + std::to_string(index) + "\" – draft",
        });
    return SavedSetup::created(name, std::move(assignments), Date{700000000.25});
}

// What a restore remembers of the first saved window of the setup at `index`.
SetupList remembered(const SetupList& setups, std::size_t index) {
    auto setup = setups[index];
    auto& window = setup.assignments.front();
    window.lastMatchedWindow = RestoreWindow{.id = 91, .pid = 300, .bundleID = window.bundleID};
    window.windowIdentity = SavedWindowIdentity{.document = "/notes.txt"};
    return setups.replacing(index, std::move(setup));
}

TEST(FileSetupStore, EveryWriteIsTheWholeListsTextAndAFailedOneLeavesTheFile) {
    TemporaryFolder folder;
    const auto file = folder / "Vantrel" / "setups.json";
    FileSetupStore store(file);
    const auto isWritten = [&](const SetupList& setups) {
        return readFile(file) == SetupsFile::encodedText(setups).value();
    };

    SetupList setups{setupOf("Work", 3), setupOf("Home", 2), setupOf("Desk", 1)};
    ASSERT_TRUE(store.store(setups));
    EXPECT_TRUE(isWritten(setups));

    const struct {
        const char* change;
        SetupList changed;
    } steps[] = {
        {"a restore remembers a window", remembered(setups, 1)},
        {"a rename", SetupCatalog::renaming(setups[0].id, "Studio", setups).value()},
        {"a removal", setups.removing(1)},
        {"a new setup", setups.appending(setupOf("New", 2))},
    };
    for (const auto& step : steps) {
        setups = step.changed;
        ASSERT_TRUE(store.store(setups)) << step.change;
        EXPECT_TRUE(isWritten(setups)) << step.change;
    }

    const auto refused = remembered(setups, 0);
    {
        std::filesystem::permissions(file.parent_path(), std::filesystem::perms::owner_read |
                                                             std::filesystem::perms::owner_exec);
        testing::FileModesEnforced modes;
        ASSERT_TRUE(modes.applies());
        EXPECT_FALSE(store.store(refused));
    }
    std::filesystem::permissions(file.parent_path(), std::filesystem::perms::owner_all);
    EXPECT_TRUE(isWritten(setups)) << "the old file stays whole";

    // The library keeps the list before the failed write, and the next write starts from it.
    const auto next = remembered(setups, 2);
    ASSERT_TRUE(store.store(next));
    EXPECT_TRUE(isWritten(next));
}

// The first write after the file was read leaves every setup in the form a write makes, also one
// that did not change but was held in another form.
TEST(FileSetupStore, TheFirstWriteAfterReadingTheFilePutsEverySetupInItsOwnForm) {
    TemporaryFolder folder;
    const auto file = folder / "setups.json";
    const SetupList setups{setupOf("Work", 3), setupOf("Home", 2)};
    const auto work =
        R"({"futureKey":null, )" + SetupsFile::encodedSetup(setups[0]).value().substr(1);
    ASSERT_TRUE(WynfoldPersistence::writeBytes(
        "[" + work + ",\n" + SetupsFile::encodedSetup(setups[1]).value() + "]", file));
    FileSetupStore store(file);
    const auto loaded = store.load();
    ASSERT_TRUE(loaded);
    ASSERT_EQ(*loaded, setups);

    const auto changed = remembered(*loaded, 1);
    ASSERT_TRUE(store.store(changed));

    EXPECT_EQ(readFile(file), SetupsFile::encodedText(changed).value());
}

} // namespace
} // namespace wynfold
