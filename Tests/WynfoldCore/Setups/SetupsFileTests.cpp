// setups.json is read whole or not at all, and what is read is written back unchanged.
#include "Setups/SetupFixtures.h"
#include "TestSupport/TemporaryFolder.h"
#include "WynfoldCore/Setups/SetupsFile.h"
#include "WynfoldCore/Storage/StoredJSONDocument.h"
#include "WynfoldCore/Storage/WynfoldPersistence.h"
#include "WynfoldCore/Text/UTF8Repair.h"

#include <gtest/gtest.h>
#include <regex>

namespace wynfold {
namespace {

using testing::fixturePath;
using testing::readFile;

// Writes by the longer road: the setups become a JSON value first, and that value becomes text.
// Tests compare this with `SetupsFile::encodedText`, which writes the text directly. A failure is
// recorded without ending the test, and the caller goes on with an empty string.
std::string encodedText(const std::vector<SavedSetup>& setups) {
    auto text = WynfoldPersistence::encode(SetupsFile::encode(setups));
    EXPECT_TRUE(text.ok());
    return text.ok() ? text.value() : std::string();
}

// Checks reading against setups built in code before checking the round trip, because a reader and
// a writer that shared a mistake would still agree with each other.
TEST(SetupsFile, FixtureUsingEveryFieldReadsWritesAndReadsBackEqual) {
    const auto read = SetupsFile::decode(readFile(fixturePath("two-setups.json")));
    ASSERT_TRUE(read.ok()) << read.error().description();
    EXPECT_EQ(read.value(), testing::twoSetupsUsingEveryField());

    const std::string written = encodedText(read.value());
    // Absent values must leave no key behind, not a key holding null. Searching for the bare
    // letters works only as long as no text in the fixture contains them.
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
    // `screens` is present but null, while the other optional fields are missing altogether; both
    // must read as absent.
    const auto read = SetupsFile::decode(R"([{"id":"A0B1C2D3-E4F5-4617-8829-3A4B5C6D7E8F",
        "name":"n","savedAt":0,"screens":null,"assignments":[{"id":1,"pid":2,"bundleID":"b",
        "appName":"a","displayID":"d","desktopIndex":1}]}])");
    ASSERT_TRUE(read.ok()) << read.error().description();
    const SavedAssignment& window = read.value()[0].assignments[0];
    // Fields not named here keep their defaults, so this equality also shows that reading filled
    // in nothing the text did not contain.
    EXPECT_EQ(window, (SavedAssignment{.id = 1,
                                       .pid = 2,
                                       .bundleID = "b",
                                       .appName = "a",
                                       .displayID = "d",
                                       .desktopIndex = 1}));
    EXPECT_FALSE(read.value()[0].screens.has_value());
    // The exact text pins the format: keys in alphabetical order, no spaces, `screens` gone
    // although it was given as null, and the date 0 written as 0.0 because it is a double, while
    // ids and pids stay whole.
    EXPECT_EQ(
        encodedText(read.value()),
        R"([{"assignments":[{"appName":"a","bundleID":"b","desktopIndex":1,"displayID":"d",)"
        R"("id":1,"pid":2}],"id":"A0B1C2D3-E4F5-4617-8829-3A4B5C6D7E8F","name":"n","savedAt":0.0}])");
}

TEST(SetupsFile, SavedAtZeroIsTheReferenceDate) {
    const auto read = SetupsFile::decode(
        R"([{"id":"A0B1C2D3-E4F5-4617-8829-3A4B5C6D7E8F","name":"n","savedAt":0,"assignments":[]}])");
    ASSERT_TRUE(read.ok());
    // Stored dates count from 2001, not from 1970. The 31 years between hold 11323 days, and 11323
    // times 86400 seconds is 978307200.
    EXPECT_EQ(read.value()[0].savedAt.unixSeconds(), 978307200.0); // 2001-01-01T00:00:00Z
}

// Every case breaks one part of a setup that stands beside a valid one; each must make the
// whole file unreadable, the valid setup included.
struct MalformedCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores only.
    const char* name;
    std::string brokenSetup; // the JSON object of the second setup
};

const std::string setupID = R"("id":"A0B1C2D3-E4F5-4617-8829-3A4B5C6D7E8F")";
// Built from `setupID`, which must stay above it: constants of one source file are initialised
// from top to bottom. These pieces carry no braces, and the window's piece leaves out its id, so
// that the helpers below can put them together.
const std::string setupMembers = setupID + R"(,"name":"n","savedAt":1)";
const std::string windowMembers =
    R"("pid":2,"bundleID":"b","appName":"a","displayID":"d","desktopIndex":1)";

// A setup with one window; `setupExtra` and `windowExtra` add or override members.
std::string setupWith(const std::string& setupExtra, const std::string& windowExtra = "") {
    // The extra text is pasted straight behind a finished member, so it has to bring its own
    // leading comma, as in `,"appOpeningPolicy":"sometimes"`. Setup members land before the window
    // list and window members at the end of the window.
    return "{" + setupMembers + setupExtra + R"(,"assignments":[{"id":1,)" + windowMembers +
           windowExtra + "}]}";
}

// The id is inserted as raw JSON, so a case can pass -1, 1.5 or a quoted "1". `setupWith` cannot
// serve here because it already writes an id of 1.
std::string windowWithID(const std::string& id) {
    return "{" + setupMembers + R"(,"assignments":[{"id":)" + id + "," + windowMembers + "}]}";
}

// The test library finds this function by the type of its argument, so it must stay in the same
// namespace as `MalformedCase`. Failures then show the case's name.
void PrintTo(const MalformedCase& fault, std::ostream* out) {
    *out << fault.name;
}

class MalformedSetupsFile : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedSetupsFile, MakesTheWholeFileUnreadable) {
    const std::string file = "[" + setupWith("") + "," + GetParam().brokenSetup + "]";
    // The ordinary setup has to be readable on its own. Otherwise a slip in the shared pieces
    // would make every case fail to decode, and the test would pass for the wrong reason.
    ASSERT_TRUE(SetupsFile::decode("[" + setupWith("") + "]").ok());
    EXPECT_FALSE(SetupsFile::decode(file).ok()) << file;
}

// Several cases sit one step past a limit: window number 4294967296 is one more than the fixture's
// largest, and Desktop id 18446744073709551616 is 2^64. 1e400 is beyond the largest double, about
// 1.8e308. Sizes and rectangles are stored as arrays, a size as `[1.0,10.0]` and a rectangle as
// two pairs, so their object forms are refused. The function at the end names each test after its
// case.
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
        MalformedCase{"CommandWithoutArguments",
                      setupWith("", R"(,"launchCommand":{"executable":"/usr/bin/xterm"})")},
        MalformedCase{"CommandArgumentNotText",
                      setupWith("", R"(,"launchCommand":{"executable":"/bin/x","arguments":[1]})")},
        MalformedCase{"CommandBytesNotBase64",
                      setupWith("", R"(,"launchCommand":{"executable":"/bin/x","arguments":["x"],)"
                                    R"("executableBytes":"no!"})")},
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

TEST(SetupsFile, AFaultIsToldWithItsPlaceInTheList) {
    // The list is parsed a setup at a time; what is wrong is told as for the whole text.
    const auto deep = std::string(70, '[') + std::string(70, ']');
    // The broken setup comes second, so its place is [1], counted from 0, and the path goes on
    // down to the fault: a window without a pid gives `[1].assignments[0].pid`. A key given twice
    // is a fault even inside `later`, which is no known member. Excess nesting and broken syntax
    // are told for the text as a whole, without a place.
    const struct {
        std::string secondSetup;
        std::string description;
    } cases[] = {
        {"{" + setupMembers + R"(,"assignments":[{"id":1}]})", "[1].assignments[0].pid is missing"},
        {"5", "[1] is not an object"},
        {setupWith(R"(,"name":"m")"), R"([1] holds the key "name" twice)"},
        {setupWith(R"(,"later":{"x":1,"x":2})"), R"([1].later holds the key "x" twice)"},
        {setupWith(R"(,"restoreLayouts":[{"screenIDs":[],"screenMapping":{"a":"b","a":"c"},)"
                   R"("destinations":[]}])"),
         R"([1].restoreLayouts[0].screenMapping holds the key "a" twice)"},
        {setupWith(R"(,"later":)" + deep), "The text is nested more than 64 levels deep."},
        {setupWith(R"(,"later":tru)"), "The text is not valid JSON."},
    };
    for (const auto& example : cases) {
        const auto read = SetupsFile::decode("[" + setupWith("") + "," + example.secondSetup + "]");
        ASSERT_FALSE(read.ok()) << example.secondSetup;
        EXPECT_EQ(read.error().description(), example.description);
    }
    EXPECT_EQ(SetupsFile::decode(deep).error().description(),
              "The text is nested more than 64 levels deep.");
    // Nesting is limited as for the whole text, setups at the edge of the limit included.
    for (const int levels : {61, 62, 63}) {
        // The list and the setup object add two levels, so 61, 62 and 63 brackets reach depths of
        // 63, 64 and 65, on both sides of the limit of 64. The expected answer is taken from
        // parsing the whole text at once, so the two parsers cannot drift apart.
        const auto nested =
            "[" + setupWith(R"(,"later":)" + std::string(levels, '[') + std::string(levels, ']')) +
            "]";
        EXPECT_EQ(SetupsFile::decode(nested).ok(), StoredJSONDocument::parse(nested).ok())
            << levels;
    }
}

TEST(SetupsFile, TextThatIsNotAListIsUnreadable) {
    // `[1]` is a list but its entry is not an object, and the last text is a string that merely
    // contains a list.
    for (const char* text : {"", "{}", "null", "[", "[1]", "\"[]\""})
        EXPECT_FALSE(SetupsFile::decode(text).ok()) << text;
}

// What counts is the value and not its spelling: 7.0 and 1e2 are the whole numbers 7 and 100,
// whereas the 1.5 among the malformed cases is refused.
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
    // JSON has no way to write infinity, so both roads to text must fail, and at the encoding
    // stage, before anything could be stored.
    setups[0].assignments[0].windowSize = Size{std::numeric_limits<double>::infinity(), 10};
    const auto text = WynfoldPersistence::encode(SetupsFile::encode(setups));
    ASSERT_FALSE(text.ok());
    EXPECT_EQ(text.error().stage, PersistenceError::Stage::encoding);
    const auto straight = SetupsFile::encodedText(setups);
    ASSERT_FALSE(straight.ok());
    EXPECT_EQ(straight.error().stage, PersistenceError::Stage::encoding);

    // Nor is any text, the one with null in its place included, what writing it makes.
    auto finite = setups[0];
    finite.assignments[0].windowSize = Size{1, 10};
    auto withNull = SetupsFile::encodedSetup(finite).value();
    // The size 1 by 10 is written in exactly ten characters, which is the length replaced. If that
    // text were not found, `replace` would throw, so a change in how numbers are written shows up
    // here. The result is then compared with the setup whose width is still infinite.
    withNull.replace(withNull.find("[1.0,10.0]"), 10, "[null,10.0]");
    EXPECT_FALSE(SetupsFile::isEncodedSetup(setups[0], withNull));
}

TEST(SetupsFile, TheTextWrittenStraightIsTheWritersTextOfTheValueByteForByte) {
    // Every field present, then every optional one absent, then texts that need escapes or
    // repair and numbers at their edges.
    auto setups = testing::twoSetupsUsingEveryField();
    // Rebuilding each window from its six required fields drops all the optional ones, including
    // any that are added to the record later.
    auto bare = setups;
    for (auto& setup : bare) {
        setup.screens.reset();
        setup.restoreLayouts.reset();
        setup.appOpeningPolicy.reset();
        for (auto& window : setup.assignments)
            window = SavedAssignment{.id = window.id,
                                     .pid = window.pid,
                                     .bundleID = window.bundleID,
                                     .appName = window.appName,
                                     .displayID = window.displayID,
                                     .desktopIndex = window.desktopIndex};
    }
    auto edges = setups;
    // The text with a zero byte is given its length, 10, because it would otherwise end at that
    // byte. The longer texts place the odd byte eighth, as in `1234567\x01`, or ninth, as in
    // `abcdefgh\xC3`, so a writer that takes eight bytes at a time meets it at the end of one step
    // or at the start of the next.
    const std::string texts[] = {"", "\"quoted\" \\ back", "tab\tnew\nline\r\b\f",
                                 std::string("\x01\x1f\x7f nul\0in", 10), "Caf\xC3", "\xE9t\xE9",
                                 "\xED\xA0\x80", "\xF0\x9F\x98", "\xFF\xFE",
                                 "Caf\xC3\xA9 \xF0\x9F\x98\x80 \xE2\x80\xA8",
                                 // Longer than a word, with the odd byte late.
                                 "abcdefgh\xC3", "1234567\x01", "12345678\"", "1234567\x7f",
                                 "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\\"};
    // Whole numbers up to 15 digits take a shorter road than the rest.
    const double numbers[] = {0.0,
                              -0.0,
                              0.1,
                              -1.5,
                              1e-7,
                              1e21,
                              800,
                              -1440,
                              1e14,
                              999999999999999.0,
                              1e15,
                              1e16,
                              123456789.123,
                              786000000.5,
                              9007199254740993.0,
                              5e-324,
                              std::numeric_limits<double>::max()};
    // Taken as a copy because the loop below appends to the same vector, and a reference to its
    // first element would dangle once the vector grows.
    const auto window = edges[0].assignments[0];
    int index = 0;
    for (const auto& text : texts) {
        for (const auto number : numbers) {
            auto copy = window;
            copy.appName = text;
            copy.windowTitle = text + "!";
            // The height takes the opposite sign, so each number is also written negated; 0.0, for
            // example, brings -0.0 with it.
            copy.windowSize = Size{number, -number};
            copy.launchDate = Date{number};
            copy.windowIdentity->document = text;
            edges[0].assignments.push_back(copy);
        }
        // The running number keeps the keys apart even where repairing invalid bytes would make
        // two texts equal. A clash would put the same key into one object twice.
        edges[0].restoreLayouts->front().screenMapping[text + std::to_string(index++)] = text;
    }
    // This is the fixture's own second window, not one of those added. The reference is taken
    // after the loop, when the vector no longer grows. Its whole numbers are set to the ends of
    // their types, where a sign or a digit is most easily lost.
    auto& first = edges[0].assignments[1];
    first.id = std::numeric_limits<std::uint32_t>::max();
    first.pid = std::numeric_limits<std::int32_t>::min();
    first.desktopIndex = std::numeric_limits<std::int64_t>::min();
    first.desktopID = std::numeric_limits<std::uint64_t>::max();
    edges[1].name = texts[1];

    for (const auto& list : {setups, bare, edges}) {
        const auto straight = SetupsFile::encodedText(list);
        ASSERT_TRUE(straight.ok());
        EXPECT_EQ(straight.value(), encodedText(list));
        // A setup's text is found to be its encoding, and only when it is so to the last byte.
        for (const auto& setup : list) {
            const auto text = SetupsFile::encodedSetup(setup).value();
            EXPECT_TRUE(SetupsFile::isEncodedSetup(setup, text)) << text;
            auto changed = text;
            // Flips the lowest bit of the middle byte, which keeps the length and changes exactly
            // one byte. Together with the text one byte short and the text one byte long, this
            // rules out a check that compares only lengths or only a beginning.
            changed[changed.size() / 2] ^= 1;
            for (const auto& other : {text.substr(0, text.size() - 1), text + " ", changed})
                EXPECT_FALSE(SetupsFile::isEncodedSetup(setup, other)) << other;
        }
    }
}

TEST(SetupsFile, TextThatIsNotUTF8IsWrittenWithReplacementCharactersAsLiveTitlesAreRead) {
    // A window title from a misbehaving app is stored, not refused; the live title read the same
    // way still matches it.
    const struct {
        // A character cut short, such as the lone \xC3 after "Caf", becomes one replacement
        // character, while each of the three bytes of a surrogate gets its own. The literal with
        // \x80 is split before the b because b is a hex digit and would be read as part of the
        // escape.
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
        // The repair function must give the same text as the trip through the file, since a live
        // title is matched against the stored one.
        EXPECT_EQ(withInvalidUTF8Replaced(example.raw), example.stored);
        // Text counts as valid exactly when repairing it leaves it unchanged, so the check and the
        // repair must agree on each example.
        EXPECT_EQ(isValidUTF8(example.raw), example.raw == example.stored);
    }
}

TEST(SetupsFile, ACommandsBytesThatAreNotUTF8ReadBackByteForByte) {
    // A program, an argument and a folder from a system that names files in Latin-1: the command
    // must still run after a save and a read. Both writers keep the bytes, and the texts an
    // earlier version reads stay readable.
    const LaunchCommand odd{.executable = "/opt/caf\xE9/clock",
                            .arguments = {"clock", "-title", "\xFF\xFE", "plain"},
                            .workingDirectory = "/home/u/\xE9t\xE9",
                            .windowOwnsProcess = true,
                            .wrapperVariables = {"LANG", "TZ"}};
    // The counterpart to the command above: all its text is valid UTF-8, so it needs no byte
    // fields.
    const LaunchCommand plain{.executable = "/usr/bin/xclock", .arguments = {"xclock"}};
    for (const auto& command : {odd, plain}) {
        // Both commands run through the same checks, so this adds the program's path to any
        // failure message.
        SCOPED_TRACE(command.executable);
        auto setups = testing::twoSetupsUsingEveryField();
        setups[0].assignments[0].launchCommand = command;

        const auto written = encodedText(setups);
        const auto straight = SetupsFile::encodedText(setups);
        const auto read = SetupsFile::decode(written);

        ASSERT_TRUE(straight.ok());
        EXPECT_EQ(straight.value(), written);
        EXPECT_TRUE(isValidUTF8(written));
        ASSERT_TRUE(read.ok()) << read.error().description();
        EXPECT_EQ(*read.value()[0].assignments[0].launchCommand, command);
        // Keys such as `executableBytes` may appear only for the command whose text cannot hold
        // its bytes. The search covers the whole file, so it relies on no other text in the
        // fixture containing "Bytes".
        EXPECT_EQ(written.find("Bytes") != std::string::npos, command == odd)
            << "a command that is text is written as before";
    }

    // An earlier version's file, and what an earlier version reads of the new one: the texts.
    const auto earlier = SetupsFile::decode(
        "[" +
        setupWith(
            "", R"(,"launchCommand":{"executable":"/opt/caf\ufffd/clock","arguments":["clock"]})") +
        "]");
    ASSERT_TRUE(earlier.ok()) << earlier.error().description();
    // Without a byte field the text is taken as it stands. The replacement character stays in the
    // path, because the byte it once stood for cannot be recovered from it.
    EXPECT_EQ(earlier.value()[0].assignments[0].launchCommand->executable, "/opt/caf\uFFFD/clock");
}

} // namespace
} // namespace wynfold
