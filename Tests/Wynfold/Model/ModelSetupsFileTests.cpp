// When setups.json cannot be read, whatever the reason, the message is its one sentence and the
// file is left alone; a setups.json that is a symbolic link is followed, a link to nothing is
// unreadable rather than a first run, and a save never puts a file in the link's place.
#include "Support/ModelWorld.h"
#include "TestSupport/FileModesEnforced.h"
#include "TestSupport/HostileFiles.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

using testing::HostileFile;
using testing::ModelWorld;

// Compared as a whole string, so a message that added a path or the kind of fault would fail the
// tests that use it.
const std::string unreadable = "Saved setups could not be read. The file has been left intact.";

// Holds exactly one setup, named Work. The tests count from that: one setup after a good start,
// two once Home has been saved as well.
std::string validText() {
    return WynfoldPersistence::encode(
               SetupsFile::encode({SavedSetup::created("Work", {}, Date{700000000})}))
        .value();
}

// SetUp opens one window so that a save has something to capture, but it doesn't start the model.
// Each test first puts its file or link in place, because the setups are read when the model
// starts.
struct SetupsFileWorld : ::testing::Test {
    void SetUp() override {
        fixture.oneScreenTwoDesktops();
        fixture.open(ModelWorld::editorID, "Notes");
    }

    // Must stay the first member: members are initialised in order of declaration, and both paths
    // below are worked out from it.
    ModelWorld fixture;
    std::filesystem::path file = fixture.setupsFile();
    // Only a path; nothing is created here. Two tests check that the folder is still absent after
    // a refused save, so a test that needs it makes it itself.
    std::filesystem::path elsewhere = fixture.folder / "Synced";
};

TEST_F(SetupsFileWorld, EveryUnreadableFileGetsTheOneSentenceAlone) {
    const HostileFile cases[] = {
        HostileFile::fifo,          HostileFile::linkToDevZero,
        HostileFile::folder,        HostileFile::hundredMegabytes,
        HostileFile::duplicateKeys, HostileFile::nulThenJunk,
        HostileFile::deepNesting,   HostileFile::noReadPermission,
    };
    for (const auto kind : cases) {
        // The round before may have left a folder, a link or a fifo here. A link is removed
        // itself, never what it leads to.
        std::filesystem::remove_all(file);
        testing::place(kind, file, validText());

        // As its owner reads it, root or not.
        testing::FileModesEnforced modes;
        // Without enforced modes, root could read the noReadPermission file and that case would
        // prove nothing. The guard comes after the file is placed and lasts until the round ends,
        // so it covers the start of the model but not the next removal.
        ASSERT_TRUE(modes.applies());
        auto& model = fixture.startModel();

        EXPECT_FALSE(model.library().setupsReadable()) << testing::nameOf(kind);
        EXPECT_EQ(model.status().lastError(), unreadable) << testing::nameOf(kind);
    }
}

// An existence check that follows links reports a dangling link as no file at all, which would
// look like a first run. The test tells the two apart by the error and the refused save.
TEST_F(SetupsFileWorld, ALinkToAMissingFileIsUnreadable) {
    std::filesystem::create_directories(fixture.dataFolder());
    const auto target = elsewhere / "setups.json";
    // Creating a link doesn't need its target to exist, so this leaves it dangling.
    std::filesystem::create_symlink(target, file);

    auto& model = fixture.startModel();

    EXPECT_FALSE(model.library().setupsReadable()) << "not a first run: the file is somewhere else";
    EXPECT_EQ(model.status().lastError(), unreadable);
    EXPECT_FALSE(model.library().saveSetup("Home"));
    EXPECT_TRUE(std::filesystem::is_symlink(file));
    EXPECT_EQ(std::filesystem::read_symlink(file), target);
    EXPECT_FALSE(std::filesystem::exists(elsewhere)) << "nothing is made where the link leads";
}

// The relative target is resolved from the folder that holds the link, not from the working
// directory of the test.
TEST_F(SetupsFileWorld, ASaveWritesThroughTheLinkAndKeepsIt) {
    std::filesystem::create_directories(elsewhere);
    std::filesystem::create_directories(fixture.dataFolder());
    testing::writeFile(elsewhere / "setups.json", validText());
    // A relative link, as a user makes one beside a synced folder.
    std::filesystem::create_symlink("../Synced/setups.json", file);

    auto& model = fixture.startModel();
    // One setup here shows that the start already read through the link. If it didn't, the model's
    // own error is printed.
    ASSERT_EQ(model.library().setups().size(), 1u) << model.status().lastError().value_or("");
    const auto saved = model.library().saveSetup("Home");
    ASSERT_TRUE(saved) << saved.error();

    // Renaming a finished temporary file onto the link's path would replace the link with a plain
    // file, and the synced copy would silently stop changing.
    EXPECT_TRUE(std::filesystem::is_symlink(file)) << "the link stays a link";
    // Read at the target's own path, so a file put in the link's place could not pass for it.
    const auto stored = SetupsFile::decode(testing::readFile(elsewhere / "setups.json"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->size(), 2u) << "the file the link leads to holds the new setup";
    for (const auto& entry : std::filesystem::directory_iterator(elsewhere))
        EXPECT_EQ(entry.path().filename(), "setups.json") << "no temporary file is left";
}

// The model starts from a plain, valid file, so its setups are readable and the save is not
// stopped by a failed start. Only the check of the link's target at the time of saving can refuse
// it.
TEST_F(SetupsFileWorld, ALinkPutInPlaceWhileRunningIsNotWrittenThroughToAnotherFile) {
    fixture.writeData("setups.json", validText());
    auto& model = fixture.startModel();
    ASSERT_EQ(model.library().setups().size(), 1u);
    const auto notes = elsewhere / "notes.txt";
    std::filesystem::create_directories(elsewhere);
    testing::writeFile(notes, "Call the bank.\n");
    // A link cannot be created over an existing entry, so the plain file has to go first.
    std::filesystem::remove(file);
    std::filesystem::create_symlink(notes, file);

    const auto saved = model.library().saveSetup("Home");

    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error(), "Could not save the setup. " + file.string() + " is a link to " +
                                 notes.string() +
                                 ", which does not read as a setups file, so Wynfold left both "
                                 "as they were. " +
                                 notes.string() + " is malformed: the text is not valid JSON.");
    EXPECT_EQ(testing::readFile(notes), "Call the bank.\n");
    EXPECT_EQ(std::filesystem::read_symlink(file), notes);
    // The refused setup is not kept in memory either: still the one that was loaded.
    EXPECT_EQ(model.library().setups().size(), 1u);
}

TEST_F(SetupsFileWorld, ASaveRefusesWhenTheLinkedFolderIsGone) {
    std::filesystem::create_directories(elsewhere);
    std::filesystem::create_directories(fixture.dataFolder());
    testing::writeFile(elsewhere / "setups.json", validText());
    std::filesystem::create_symlink(elsewhere / "setups.json", file);
    auto& model = fixture.startModel();
    ASSERT_EQ(model.library().setups().size(), 1u);

    // The synced folder is unmounted while the app runs.
    std::filesystem::remove_all(elsewhere);

    // The setup is still in memory from the start, so it is the write that fails here, with the
    // general sentence for a failed write and not the one about a link to a foreign file.
    const auto saved = model.library().saveSetup("Home");
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error(), "Could not save the setup. Check available disk space and folder "
                             "access, then try again.");
    // This looks at the link itself, so it holds even though the target is gone.
    EXPECT_TRUE(std::filesystem::is_symlink(file));
    EXPECT_FALSE(std::filesystem::exists(elsewhere)) << "the missing folder is not made";
    EXPECT_EQ(model.library().setups().size(), 1u);
}

} // namespace
} // namespace wynfold
