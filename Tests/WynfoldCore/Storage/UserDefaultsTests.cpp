// The defaults store keeps each value's kind and survives its own file being damaged.
#include "TestSupport/TemporaryFolder.h"
#include "WynfoldCore/Storage/UserDefaults.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

using testing::readFile;
using testing::TemporaryFolder;
using testing::writeFile;

// Checks a store of typed values, both in memory and in a JSON file named after the store in a
// given folder. Reads are by kind and give an empty optional for a missing key or another kind. A
// second store opened on the same folder shows what reached the file. Opening a damaged file only
// reports a problem; the file is moved aside at the first write or on request. A write that fails
// leaves the values in memory as they were.
TEST(UserDefaults, ReadsAnswerOnlyForTheStoredKind) {
    auto defaults = UserDefaults::inMemory("app.wynfold");
    ASSERT_TRUE(defaults.set("openClosedApps", "NO").ok());
    ASSERT_TRUE(defaults.set("count", 1).ok());

    // A string literal converts to bool more readily than to a string class in overload
    // resolution, so this also shows that set() stored it as text.
    EXPECT_EQ(defaults.boolean("openClosedApps"), std::nullopt) << "the text NO is not a Boolean";
    EXPECT_EQ(defaults.text("openClosedApps"), "NO");
    EXPECT_EQ(defaults.integer("count"), 1);
    // The two number kinds are kept apart as well: 1 was stored as an integer and is not
    // converted.
    EXPECT_EQ(defaults.floatingPoint("count"), std::nullopt);
    EXPECT_EQ(defaults.boolean("missing"), std::nullopt);
}

TEST(UserDefaults, EveryKindSurvivesTheFile) {
    TemporaryFolder folder;
    const DefaultsDictionary nested{{"inner", DefaultsArray{true, 2, 2.5, "t"}}};
    {
        // The writing store lives only in this block, so the one opened after it has nothing but
        // the file to go by.
        auto defaults = UserDefaults::persistent("app.wynfold", folder.path());
        ASSERT_FALSE(defaults.loadProblem());
        ASSERT_TRUE(defaults.set("b", false).ok());
        // This is -(2^53 + 1), which a double cannot hold; passing through one would change the
        // last digit from 3 to 2.
        ASSERT_TRUE(defaults.set("i", std::int64_t{-9007199254740993}).ok());
        ASSERT_TRUE(defaults.set("d", 0.1).ok());
        ASSERT_TRUE(defaults.set("s", "Ünï \"quoted\"").ok());
        ASSERT_TRUE(defaults.set("date", Date{-5.25}).ok());
        ASSERT_TRUE(defaults.set("data", DefaultsData{{0, 255, 7, 1}}).ok());
        ASSERT_TRUE(defaults.set("dict", nested).ok());
        ASSERT_TRUE(defaults.set("gone", 1).ok());
        ASSERT_TRUE(defaults.remove("gone").ok());
    }
    const auto reread = UserDefaults::persistent("app.wynfold", folder.path());
    EXPECT_FALSE(reread.loadProblem());
    // Compared with false outright, since EXPECT_FALSE would also accept a missing value.
    EXPECT_EQ(reread.boolean("b"), false);
    EXPECT_EQ(reread.integer("i"), -9007199254740993);
    EXPECT_EQ(reread.floatingPoint("d"), 0.1);
    EXPECT_EQ(reread.text("s"), "Ünï \"quoted\"");
    EXPECT_EQ(reread.date("date"), Date{-5.25});
    EXPECT_EQ(reread.data("data"), (DefaultsData{{0, 255, 7, 1}}));
    EXPECT_EQ(reread.dictionary("dict"), nested);
    EXPECT_FALSE(reread.object("gone"));
}

TEST(UserDefaults, EveryDamagedFileIsReportedAndKeptAsideUnderANameOfItsOwn) {
    TemporaryFolder folder;
    const auto file = folder / "app.wynfold.json";
    // Three kinds of damage: a text cut short, a number stored under the Boolean kind, and a key
    // given twice. The last two are well-formed enough for a lenient parser to take.
    const std::string damaged[] = {R"({"currentSetupID":{"text":)", R"({"a":{"bool":1}})",
                                   R"({"b":{"bool":true},"b":{"bool":false}})"};
    const std::string kept[] = {"app.wynfold.json.unreadable", "app.wynfold.json.unreadable-2",
                                "app.wynfold.json.unreadable-3"};
    for (std::size_t index = 0; index < std::size(damaged); ++index) {
        writeFile(file, damaged[index]);
        auto defaults = UserDefaults::persistent("app.wynfold", folder.path());
        ASSERT_TRUE(defaults.loadProblem());
        EXPECT_EQ(readFile(file), damaged[index]) << "nothing is written on reading";

        // The first round lets an ordinary set() move the damaged file aside and write a new one,
        // which a second store then reads. The later rounds ask for the move directly, so no file
        // is left at the path.
        if (index == 0) {
            ASSERT_TRUE(defaults.set("openClosedApps", false).ok());
            EXPECT_EQ(
                UserDefaults::persistent("app.wynfold", folder.path()).boolean("openClosedApps"),
                false);
        } else {
            ASSERT_TRUE(defaults.keepUnreadableFileAside().ok());
            EXPECT_FALSE(std::filesystem::exists(file)) << "kept at once when asked";
        }
        EXPECT_EQ(defaults.keptUnreadableFile(), folder / kept[index]);
    }
    // Checked after all the rounds, so a later copy that had overwritten an earlier one would show
    // here.
    for (std::size_t index = 0; index < std::size(damaged); ++index)
        EXPECT_EQ(readFile(folder / kept[index]), damaged[index]) << "no kept copy is replaced";
}

TEST(UserDefaults, ValueOfUnknownKindMakesTheFileUnreadable) {
    TemporaryFolder folder;
    // The entry "a" is valid on its own; only "b" has a kind the store does not know.
    writeFile(folder / "d.json", R"({"a":{"bool":true},"b":{"colour":"red"}})");
    const auto defaults = UserDefaults::persistent("d", folder.path());
    EXPECT_TRUE(defaults.loadProblem());
    EXPECT_FALSE(defaults.boolean("a")) << "a damaged file yields no values at all";
}

TEST(UserDefaults, ALinkPutInPlaceOfTheFileIsNotWrittenThroughToAnotherFile) {
    TemporaryFolder folder;
    auto defaults = UserDefaults::persistent("d", folder.path());
    ASSERT_TRUE(defaults.set("a", true).ok());
    const auto notes = folder / "notes.txt";
    writeFile(notes, "Call the bank.\n");
    // The swap happens while the store is open and after its load, so only the write itself can
    // notice the link.
    std::filesystem::remove(folder / "d.json");
    std::filesystem::create_symlink(notes, folder / "d.json");

    const auto written = defaults.set("a", false);

    ASSERT_FALSE(written.ok());
    EXPECT_TRUE(written.error().reason().find(", which does not read as a settings file") !=
                std::string::npos)
        << written.error().reason();
    // The refused value must not appear in memory either: the store still answers true, the last
    // value that was written.
    EXPECT_EQ(defaults.boolean("a"), true);
    EXPECT_EQ(readFile(notes), "Call the bank.\n");
    EXPECT_EQ(std::filesystem::read_symlink(folder / "d.json"), notes);
}

TEST(UserDefaults, FailedWriteChangesNothingInMemory) {
    TemporaryFolder folder;
    // A file in the folder's place makes the write fail, whoever runs the test.
    writeFile(folder / "blocked", "a file where the folder should be");
    auto defaults = UserDefaults::persistent("d", folder / "blocked");

    EXPECT_FALSE(defaults.set("a", true).ok());
    // This checks that there is no value, not that the value is false: the failed set() must not
    // leave the key behind.
    EXPECT_FALSE(defaults.boolean("a"));
}

} // namespace
} // namespace wynfold
