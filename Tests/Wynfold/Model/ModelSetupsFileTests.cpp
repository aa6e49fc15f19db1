// When setups.json cannot be read, the message says why and names the file; a setups.json that
// is a symbolic link is followed, a link to nothing is unreadable rather than a first run, and a
// save never puts a file in the link's place.
#include "Support/ModelWorld.h"
#include "TestSupport/FileModesEnforced.h"
#include "TestSupport/HostileFiles.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

using testing::HostileFile;
using testing::ModelWorld;

const std::string unreadable = "Saved setups could not be read. The file has been left intact. ";

std::string validText() {
    return WynfoldPersistence::encode(
               SetupsFile::encode({SavedSetup::created("Work", {}, Date{700000000})}))
        .value();
}

struct SetupsFileWorld : ::testing::Test {
    void SetUp() override {
        fixture.oneScreenTwoDesktops();
        fixture.open(ModelWorld::editorID, "Notes");
    }

    ModelWorld fixture;
    std::filesystem::path file = fixture.setupsFile();
    std::filesystem::path elsewhere = fixture.folder / "Synced";
};

TEST_F(SetupsFileWorld, TheMessageSaysWhyTheFileCouldNotBeReadAndNamesIt) {
    const auto path = file.string();
    const struct {
        HostileFile kind;
        std::string reason;
    } cases[] = {
        {HostileFile::fifo, path + " is a named pipe, not a file."},
        {HostileFile::linkToDevZero, path + " is a device, not a file."},
        {HostileFile::folder, path + " is a folder, not a file."},
        {HostileFile::hundredMegabytes, path + " is larger than 64 MiB, the most Wynfold reads."},
        {HostileFile::duplicateKeys,
         path + " is malformed: [0] holds the key \"unknownKey\" twice."},
        {HostileFile::nulThenJunk, path + " is malformed: the text holds a NUL byte."},
        {HostileFile::deepNesting,
         path + " is malformed: the text is nested more than 64 levels deep."},
        {HostileFile::noReadPermission, "Wynfold may not read " + path + "."},
    };
    for (const auto& example : cases) {
        std::filesystem::remove_all(file);
        testing::place(example.kind, file, validText());

        // As its owner reads it, root or not.
        testing::FileModesEnforced modes;
        ASSERT_TRUE(modes.applies());
        auto& model = fixture.startModel();

        EXPECT_FALSE(model.library().setupsReadable()) << testing::nameOf(example.kind);
        EXPECT_EQ(model.status().lastError(), unreadable + example.reason);
    }
}

TEST_F(SetupsFileWorld, AMalformedRecordIsNamedWithItsPlaceInTheFile) {
    fixture.writeData("setups.json", R"([{"name":"Work","savedAt":1,"assignments":[]}])");

    auto& model = fixture.startModel();

    EXPECT_EQ(model.status().lastError(),
              unreadable + file.string() + " is malformed: [0].id is missing.");
}

TEST_F(SetupsFileWorld, ALinkToAMissingFileIsUnreadableAndNamesTheTarget) {
    std::filesystem::create_directories(fixture.dataFolder());
    const auto target = elsewhere / "setups.json";
    std::filesystem::create_symlink(target, file);

    auto& model = fixture.startModel();

    EXPECT_FALSE(model.library().setupsReadable()) << "not a first run: the file is somewhere else";
    EXPECT_EQ(model.status().lastError(), unreadable + file.string() + " is a link to " +
                                              target.string() + ", which is missing.");
    EXPECT_FALSE(model.library().saveSetup("Home"));
    EXPECT_TRUE(std::filesystem::is_symlink(file));
    EXPECT_EQ(std::filesystem::read_symlink(file), target);
    EXPECT_FALSE(std::filesystem::exists(elsewhere)) << "nothing is made where the link leads";
}

TEST_F(SetupsFileWorld, ASaveWritesThroughTheLinkAndKeepsIt) {
    std::filesystem::create_directories(elsewhere);
    std::filesystem::create_directories(fixture.dataFolder());
    testing::writeFile(elsewhere / "setups.json", validText());
    // A relative link, as a user makes one beside a synced folder.
    std::filesystem::create_symlink("../Synced/setups.json", file);

    auto& model = fixture.startModel();
    ASSERT_EQ(model.library().setups().size(), 1u) << model.status().lastError().value_or("");
    const auto saved = model.library().saveSetup("Home");
    ASSERT_TRUE(saved) << saved.error();

    EXPECT_TRUE(std::filesystem::is_symlink(file)) << "the link stays a link";
    const auto stored = SetupsFile::decode(testing::readFile(elsewhere / "setups.json"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->size(), 2u) << "the file the link leads to holds the new setup";
    for (const auto& entry : std::filesystem::directory_iterator(elsewhere))
        EXPECT_EQ(entry.path().filename(), "setups.json") << "no temporary file is left";
}

TEST_F(SetupsFileWorld, ALinkPutInPlaceWhileRunningIsNotWrittenThroughToAnotherFile) {
    fixture.writeData("setups.json", validText());
    auto& model = fixture.startModel();
    ASSERT_EQ(model.library().setups().size(), 1u);
    const auto notes = elsewhere / "notes.txt";
    std::filesystem::create_directories(elsewhere);
    testing::writeFile(notes, "Call the bank.\n");
    std::filesystem::remove(file);
    std::filesystem::create_symlink(notes, file);

    const auto saved = model.library().saveSetup("Home");

    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error(), "Could not save the setup. Check available disk space and folder "
                             "access, then try again. " +
                                 file.string() + " is a link to " + notes.string() +
                                 ", which does not read as a setups file, so Wynfold left both "
                                 "as they were. " +
                                 notes.string() + " is malformed: the text is not valid JSON.");
    EXPECT_EQ(testing::readFile(notes), "Call the bank.\n");
    EXPECT_EQ(std::filesystem::read_symlink(file), notes);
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

    const auto saved = model.library().saveSetup("Home");
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error(), "Could not save the setup. Check available disk space and folder "
                             "access, then try again. The folder " +
                                 elsewhere.string() + " does not exist.");
    EXPECT_TRUE(std::filesystem::is_symlink(file));
    EXPECT_FALSE(std::filesystem::exists(elsewhere)) << "the missing folder is not made";
    EXPECT_EQ(model.library().setups().size(), 1u);
}

} // namespace
} // namespace wynfold
