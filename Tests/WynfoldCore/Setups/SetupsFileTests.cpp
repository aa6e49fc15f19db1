// setups.json is read whole or not at all, and what is read is written back unchanged.
#include "Setups/SetupFixtures.h"
#include "TestSupport/TemporaryFolder.h"
#include "WynfoldCore/Setups/SetupsFile.h"
#include "WynfoldCore/Storage/WynfoldPersistence.h"
#include "WynfoldCore/Text/UTF8Repair.h"

#include <gtest/gtest.h>
#include <regex>

namespace wynfold {
namespace {

using testing::fixturePath;
using testing::readFile;

std::string encodedText(const std::vector<SavedSetup>& setups) {
    auto text = WynfoldPersistence::encode(SetupsFile::encode(setups));
    EXPECT_TRUE(text.ok());
    return text.ok() ? text.value() : std::string();
}

TEST(SetupsFile, FixtureUsingEveryFieldReadsWritesAndReadsBackEqual) {
    const auto read = SetupsFile::decode(readFile(fixturePath("two-setups.json")));
    ASSERT_TRUE(read.ok()) << read.error().description();
    EXPECT_EQ(read.value(), testing::twoSetupsUsingEveryField());

    const std::string written = encodedText(read.value());
    EXPECT_EQ(written.find("null"), std::string::npos);
    EXPECT_EQ(written.find('\n'), std::string::npos);
    EXPECT_NE(written.find("\"5B0F6A1E-8C3D-4E2A-9F1B-7C6D5E4F3A21\""), std::string::npos)
        << "setup ids are written in upper case";
    EXPECT_EQ(written.find("futureKey"), std::string::npos) << "unknown keys are not written back";
    EXPECT_NE(written.find("\"appOpeningPolicy\":\"useGlobal\""), std::string::npos);

    const auto readBack = SetupsFile::decode(written);
    ASSERT_TRUE(readBack.ok()) << readBack.error().description();
    EXPECT_EQ(readBack.value(), read.value());
}

TEST(SetupsFile, EmptyListIsTwoCharacters) {
    const auto read = SetupsFile::decode("[]");
    ASSERT_TRUE(read.ok());
    EXPECT_TRUE(read.value().empty());
    EXPECT_EQ(encodedText({}), "[]");
}

TEST(SetupsFile, AbsentOptionalFieldsLeaveTheirKeysOut) {
    const auto read = SetupsFile::decode(R"([{"id":"A0B1C2D3-E4F5-4617-8829-3A4B5C6D7E8F",
        "name":"n","savedAt":0,"screens":null,"assignments":[{"id":1,"pid":2,"bundleID":"b",
        "appName":"a","displayID":"d","desktopIndex":1}]}])");
    ASSERT_TRUE(read.ok()) << read.error().description();
    const SavedAssignment& window = read.value()[0].assignments[0];
    EXPECT_EQ(window, (SavedAssignment{.id = 1,
                                       .pid = 2,
                                       .bundleID = "b",
                                       .appName = "a",
                                       .displayID = "d",
                                       .desktopIndex = 1}));
    EXPECT_FALSE(read.value()[0].screens.has_value());
    EXPECT_EQ(
        encodedText(read.value()),
        R"([{"assignments":[{"appName":"a","bundleID":"b","desktopIndex":1,"displayID":"d",)"
        R"("id":1,"pid":2}],"id":"A0B1C2D3-E4F5-4617-8829-3A4B5C6D7E8F","name":"n","savedAt":0.0}])");
}

TEST(SetupsFile, SavedAtZeroIsTheReferenceDate) {
    const auto read = SetupsFile::decode(
        R"([{"id":"A0B1C2D3-E4F5-4617-8829-3A4B5C6D7E8F","name":"n","savedAt":0,"assignments":[]}])");
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.value()[0].savedAt.unixSeconds(), 978307200.0); // 2001-01-01T00:00:00Z
}

// Every case breaks one part of a setup that stands beside a valid one; each must make the
// whole file unreadable, the valid setup included.
struct MalformedCase {
    const char* name;
    std::string brokenSetup; // the JSON object of the second setup
};

const std::string setupID = R"("id":"A0B1C2D3-E4F5-4617-8829-3A4B5C6D7E8F")";
const std::string setupMembers = setupID + R"(,"name":"n","savedAt":1)";
const std::string windowMembers =
    R"("pid":2,"bundleID":"b","appName":"a","displayID":"d","desktopIndex":1)";

// A setup with one window; `setupExtra` and `windowExtra` add or override members.
std::string setupWith(const std::string& setupExtra, const std::string& windowExtra = "") {
    return "{" + setupMembers + setupExtra + R"(,"assignments":[{"id":1,)" + windowMembers +
           windowExtra + "}]}";
}

std::string windowWithID(const std::string& id) {
    return "{" + setupMembers + R"(,"assignments":[{"id":)" + id + "," + windowMembers + "}]}";
}

void PrintTo(const MalformedCase& fault, std::ostream* out) {
    *out << fault.name;
}

class MalformedSetupsFile : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedSetupsFile, MakesTheWholeFileUnreadable) {
    const std::string file = "[" + setupWith("") + "," + GetParam().brokenSetup + "]";
    ASSERT_TRUE(SetupsFile::decode("[" + setupWith("") + "]").ok());
    EXPECT_FALSE(SetupsFile::decode(file).ok()) << file;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedSetupsFile,
    ::testing::Values(
        MalformedCase{"MissingAssignments", "{" + setupMembers + "}"},
        MalformedCase{"NullAssignments", "{" + setupMembers + R"(,"assignments":null})"},
        MalformedCase{"NullName", "{" + setupID + R"(,"name":null,"savedAt":1,"assignments":[]})"},
        MalformedCase{"NameNotText", "{" + setupID + R"(,"name":5,"savedAt":1,"assignments":[]})"},
        MalformedCase{
            "IdNotAUUID",
            R"({"id":"5B0F6A1E-8C3D-4E2A-9F1B","name":"n","savedAt":1,"assignments":[]})"},
        MalformedCase{"SavedAtAsText",
                      "{" + setupID + R"(,"name":"n","savedAt":"2001-01-01","assignments":[]})"},
        MalformedCase{"SavedAtOverflowingADouble",
                      "{" + setupID + R"(,"name":"n","savedAt":1e400,"assignments":[]})"},
        MalformedCase{"UnknownPolicy", setupWith(R"(,"appOpeningPolicy":"sometimes")")},
        MalformedCase{"NegativeWindowNumber", windowWithID("-1")},
        MalformedCase{"WindowNumberAbove32Bits", windowWithID("4294967296")},
        MalformedCase{"FractionalWindowNumber", windowWithID("1.5")},
        MalformedCase{"WindowNumberAsText", windowWithID(R"("1")")},
        MalformedCase{"ProcessIdAbove31Bits", setupWith("", R"(,"pid":2147483648)")},
        MalformedCase{"NegativeSpaceId", setupWith("", R"(,"desktopID":-3)")},
        MalformedCase{"SpaceIdAbove64Bits", setupWith("", R"(,"desktopID":18446744073709551616)")},
        MalformedCase{"SizeAsObject", setupWith("", R"(,"windowSize":{"width":1,"height":2})")},
        MalformedCase{
            "RectAsObject",
            setupWith(
                "",
                R"(,"windowPlacement":{"frame":{"x":0,"y":0,"width":1,"height":1},"usableFrame":[[0,0],[1,1]]})")},
        MalformedCase{
            "RectWithThreeParts",
            setupWith(
                "",
                R"(,"windowPlacement":{"frame":[[0,0],[1,1],[2,2]],"usableFrame":[[0,0],[1,1]]})")},
        MalformedCase{
            "ProfileWithoutName",
            setupWith("", R"(,"windowIdentity":{"browserProfile":{"directory":"Default"}})")},
        MalformedCase{"LastMatchWithoutBundle",
                      setupWith("", R"(,"lastMatchedWindow":{"id":1,"pid":2})")},
        MalformedCase{"BuiltInFlagAsNumber",
                      setupWith(R"(,"screens":[{"id":"s","name":"n","isBuiltIn":1}])")},
        MalformedCase{
            "DesktopKeyWithoutDisplay",
            setupWith(
                R"(,"restoreLayouts":[{"screenIDs":[],"screenMapping":{},"destinations":[{"source":{},"displayID":"d","desktopID":1}]}])")},
        MalformedCase{
            "MappingToNumber",
            setupWith(
                R"(,"restoreLayouts":[{"screenIDs":[],"screenMapping":{"a":1},"destinations":[]}])")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SetupsFile, TextThatIsNotAListIsUnreadable) {
    for (const char* text : {"", "{}", "null", "[", "[1]", "\"[]\""})
        EXPECT_FALSE(SetupsFile::decode(text).ok()) << text;
}

TEST(SetupsFile, WholeNumbersWrittenWithAZeroFractionRead) {
    const auto read = SetupsFile::decode("[{" + setupMembers +
                                         R"(,"assignments":[{"id":7.0,"pid":-2.0,"bundleID":"b",)"
                                         R"("appName":"a","displayID":"d","desktopIndex":1e2}]}])");
    ASSERT_TRUE(read.ok()) << read.error().description();
    EXPECT_EQ(read.value()[0].assignments[0].id, 7u);
    EXPECT_EQ(read.value()[0].assignments[0].pid, -2);
    EXPECT_EQ(read.value()[0].assignments[0].desktopIndex, 100);
}

TEST(SetupsFile, ANonFiniteSizeCannotBeWritten) {
    auto setups = testing::twoSetupsUsingEveryField();
    setups[0].assignments[0].windowSize = Size{std::numeric_limits<double>::infinity(), 10};
    const auto text = WynfoldPersistence::encode(SetupsFile::encode(setups));
    ASSERT_FALSE(text.ok());
    EXPECT_EQ(text.error().stage, PersistenceError::Stage::encoding);
}

TEST(SetupsFile, TextThatIsNotUTF8IsWrittenWithReplacementCharactersAsLiveTitlesAreRead) {
    // A window title from a misbehaving app is stored, not refused; the live title read the same
    // way still matches it.
    const struct {
        std::string raw;
        std::string stored;
    } cases[] = {
        {"Caf\xC3", "Caf\uFFFD"}, // cut inside a character
        {"\xE9"
         "t\xE9",
         "\uFFFD"
         "t\uFFFD"}, // Latin-1
        {"a\x80"
         "b",
         "a\uFFFD"
         "b"},                                  // a lone continuation byte
        {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"}, // a UTF-16 surrogate
        {"Caf\xC3\xA9 \xF0\x9F\x98\x80", "Caf\xC3\xA9 \xF0\x9F\x98\x80"}, // valid stays
    };
    for (const auto& example : cases) {
        auto setups = testing::twoSetupsUsingEveryField();
        setups[0].assignments[0].windowTitle = example.raw;

        const auto written = encodedText(setups);
        const auto read = SetupsFile::decode(written);

        ASSERT_TRUE(read.ok()) << read.error().description();
        EXPECT_TRUE(isValidUTF8(written));
        EXPECT_EQ(read.value()[0].assignments[0].windowTitle, example.stored);
        EXPECT_EQ(withInvalidUTF8Replaced(example.raw), example.stored);
        EXPECT_EQ(isValidUTF8(example.raw), example.raw == example.stored);
    }
}

} // namespace
} // namespace wynfold
