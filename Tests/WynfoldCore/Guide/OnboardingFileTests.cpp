// onboarding.json is read whole or not at all, only a record of the current version is resumed,
// and neither reading nor writing it ever touches setups.json beside it.
#include "Guide/OnboardingFixtures.h"
#include "TestSupport/TemporaryFolder.h"
#include "WynfoldCore/Guide/OnboardingFile.h"
#include "WynfoldCore/Storage/WynfoldPersistence.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace wynfold {
namespace {

using nlohmann::json;
using testing::guideStart;
using testing::readFile;
using testing::storedGuide;
using testing::TemporaryFolder;
using testing::writeFile;

// Upper case, as uuidString writes it, so the encoded text can be searched for it unchanged.
const std::string setupID = "A0B1C2D3-E4F5-4617-8829-3A4B5C6D7E8F";
const std::string unreadableSentence =
    "The setup guide could not resume. You can start it again. Your saved setups are unchanged.";
const std::string unwritableSentence =
    "Could not save guide progress. Check available disk space and folder access, then try again.";

std::string encodedText(const OnboardingProgress& progress) {
    auto text = WynfoldPersistence::encode(OnboardingFile::encode(progress));
    EXPECT_TRUE(text.ok());
    // A failed EXPECT_TRUE does not end the function, so the value is taken only from a result
    // that has one.
    return text.ok() ? text.value() : std::string();
}

// A record with every field set, the optional ones included.
OnboardingProgress everyFieldSet() {
    // setupSaved does nothing on other pages, so the record must already be on the save page.
    auto progress = storedGuide({{"step", "save"}});
    progress.draftName = "Desk “left”";
    // Sets the pending request. The fractions in 1500.25 and 1700.5 must survive the text for the
    // records to compare equal.
    progress.record(OnboardingEvent::Kind::permissionRequested, Date{1500.25});
    progress.setupSaved(*UUID::parse(setupID), 4, OnboardingProgress::SetupOrigin::saved,
                        Date{1600});
    // Completes only if the saved setup is in the list passed here; with an empty list completedAt
    // would stay unset.
    progress.finish({*UUID::parse(setupID)}, Date{1700.5});
    return progress;
}

TEST(OnboardingFile, NewRecordLeavesEveryOptionalKeyOut) {
    const OnboardingProgress progress(guideStart);
    const auto stored = json::parse(encodedText(progress));
    for (const char* key :
         {"savedSetupID", "completedAt", "firstRestore", "permissionRequestPending"})
        EXPECT_FALSE(stored.contains(key)) << key;
    // A parsed comparison ignores key order and spacing but pins the names and the time, 1000 from
    // guideStart.
    EXPECT_EQ(stored["events"],
              json::parse(R"([{"kind":"started","step":"welcome","time":1000.0}])"));
    EXPECT_EQ(stored["sessionID"], progress.sessionID.uuidString());
    EXPECT_EQ(stored["version"], 1);
}

TEST(OnboardingFile, RecordWithEveryFieldReadsBackEqual) {
    const auto progress = everyFieldSet();
    // Guards the round trip: a field left unset by the helper would compare equal without having
    // been tested.
    ASSERT_TRUE(progress.completedAt() && progress.firstRestore() &&
                progress.permissionRequestPending() && progress.savedSetupID());
    const std::string text = encodedText(progress);
    EXPECT_NE(text.find("\"savedSetupID\":\"" + setupID + "\""), std::string::npos);
    // The encoded record is a single line, without even a final line break.
    EXPECT_EQ(text.find('\n'), std::string::npos);

    const auto readBack = OnboardingFile::decode(text);
    ASSERT_TRUE(readBack.ok()) << readBack.error().description();
    EXPECT_EQ(readBack.value(), progress);
}

TEST(OnboardingFile, ReaderTakesAnyKeyOrderIgnoresUnknownKeysAndReadsNullAsAbsent) {
    // The session ID is in lower case here, which the UUID parser takes as well.
    const auto read = OnboardingFile::decode(
        R"({"events":[],"futureKey":[1],"savedWindowCount":0,"isPresented":false,)"
        R"("step":"desktops","draftName":"","sessionID":"a0b1c2d3-e4f5-4617-8829-3a4b5c6d7e8f",)"
        R"("version":2,"savedSetupID":null,"completedAt":null,"firstRestore":null,)"
        R"("permissionRequestPending":null})");
    ASSERT_TRUE(read.ok()) << read.error().description();
    // Turning away another version is left to OnboardingFile::read, which gives an empty value for
    // it.
    EXPECT_EQ(read->version, 2) << "the reader takes any version";
    EXPECT_EQ(read->step(), OnboardingStep::desktops);
    EXPECT_FALSE(read->savedSetupID());
    EXPECT_FALSE(read->firstRestore());
    // An empty log stays empty; reading adds no started event.
    EXPECT_TRUE(read->events().empty());
    // Unknown keys are dropped on reading, so writing the record again loses them.
    EXPECT_EQ(encodedText(read.value()).find("futureKey"), std::string::npos);
}

// Each case damages one value of an otherwise valid record; each makes the whole text unreadable.
TEST(OnboardingFile, AnyMalformedValueMakesTheWholeTextUnreadable) {
    // Values must match exactly in type and spelling: "Welcome" fails by its capital letter, 1.5
    // is no whole count, and null is refused for a required key such as step. The last three rows
    // show that one bad event, with an unknown kind, no time or an unknown step, spoils the
    // record.
    const std::pair<const char*, json> cases[] = {
        {"step", "Welcome"},
        {"step", nullptr},
        {"firstRestore", "done"},
        {"isPresented", "true"},
        {"sessionID", "not-a-uuid"},
        {"savedSetupID", 7},
        {"savedWindowCount", 1.5},
        {"version", "1"},
        {"draftName", json::array()},
        {"completedAt", "yesterday"},
        {"events", json::object()},
        {"events", json::parse(R"([{"kind":"finished","step":"save","time":1}])")},
        {"events", json::parse(R"([{"kind":"viewed","step":"save"}])")},
        {"events", json::parse(R"([{"kind":"viewed","step":"saving","time":1}])")},
    };
    const auto valid = OnboardingFile::encode(OnboardingProgress(guideStart));
    for (const auto& [key, value] : cases) {
        // A fresh copy for each row keeps one damaged value from hiding the effect of the next.
        auto damaged = valid;
        damaged[key] = value;
        EXPECT_FALSE(OnboardingFile::decode(damaged.dump()).ok()) << key << " = " << value;
    }
    // The required keys. The four optional ones checked in the first test may be missing.
    for (const char* key : {"version", "sessionID", "draftName", "step", "isPresented",
                            "savedWindowCount", "events"}) {
        auto missing = valid;
        missing.erase(key);
        EXPECT_FALSE(OnboardingFile::decode(missing.dump()).ok()) << "without " << key;
    }
}

// Gives each test a temporary folder with a setups.json in it and no onboarding.json yet, so a
// test can compare the setups' text after the guide file was read or written.
class OnboardingFileOnDisk : public ::testing::Test {
protected:
    // Must stay declared before the two paths: members are initialized in order of declaration,
    // and both paths are built from it.
    TemporaryFolder folder;
    const std::filesystem::path file = folder / "Vantrel/onboarding.json";
    const std::filesystem::path setups = folder / "Vantrel/setups.json";
    const std::string setupsText =
        R"([{"id":")" + setupID + R"(","name":"n","savedAt":0,"assignments":[]}])";

    void SetUp() override {
        std::filesystem::create_directories(setups.parent_path());
        writeFile(setups, setupsText);
    }
};

TEST_F(OnboardingFileOnDisk, WrittenRecordIsResumed) {
    const auto progress = everyFieldSet();
    ASSERT_TRUE(OnboardingFile::write(progress, file).ok());

    const auto read = OnboardingFile::read(file);
    ASSERT_TRUE(read.ok()) << read.error().description();
    EXPECT_EQ(read.value(), progress);
    // Exact text is compared, so even an equivalent rewrite of the setups would fail.
    EXPECT_EQ(readFile(setups), setupsText);
}

TEST_F(OnboardingFileOnDisk, NoFileOrARecordOfAnotherVersionGivesNothingToResumeWithoutError) {
    // The result has two layers: ok() says whether reading went well, and the value inside is
    // empty when there is nothing to resume.
    const auto none = OnboardingFile::read(file);
    ASSERT_TRUE(none.ok());
    EXPECT_FALSE(none.value());

    auto future = OnboardingFile::encode(everyFieldSet());
    // Changed after encoding, so the version is the only thing that sets this record apart from
    // one that is resumed.
    future["version"] = 2;
    writeFile(file, future.dump());
    const auto ignored = OnboardingFile::read(file);
    ASSERT_TRUE(ignored.ok());
    EXPECT_FALSE(ignored.value());
}

TEST_F(OnboardingFileOnDisk, UnreadableFileIsReportedWithTheGuidesSentenceAloneAndSetupsStay) {
    const struct {
        const char* name;
        std::function<void()> damage;
    } cases[] = {
        {"not JSON", [&] { writeFile(file, R"({"version":1,)"); }},
        {"bad step",
         [&] {
             auto stored = OnboardingFile::encode(everyFieldSet());
             // Valid JSON with a step name that does not exist, so the failure comes from decoding
             // and not from parsing.
             stored["step"] = "finished";
             writeFile(file, stored.dump());
         }},
        {"a folder", [&] { std::filesystem::create_directories(file); }},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        // Clears what the previous case left; create_directories would fail on a regular file at
        // this path.
        std::filesystem::remove_all(file);
        example.damage();
        const auto read = OnboardingFile::read(file);
        // error() may be asked only of a failed result, so the test stops here if reading
        // succeeded.
        ASSERT_FALSE(read.ok());
        EXPECT_EQ(read.error().kind, OnboardingFileError::Kind::unreadable);
        EXPECT_EQ(read.error().description(), unreadableSentence) << "no cause, no path";
        EXPECT_EQ(readFile(setups), setupsText);
    }
}

TEST_F(OnboardingFileOnDisk, FailedWriteIsReportedWithTheGuidesSentence) {
    // A regular file sits where the parent folder is needed, so the folder can neither be used nor
    // created.
    writeFile(folder / "Vantrel/Guide", "a file where the folder should be");
    const auto written = OnboardingFile::write(OnboardingProgress(guideStart),
                                               folder / "Vantrel/Guide/onboarding.json");
    ASSERT_FALSE(written.ok());
    EXPECT_EQ(written.error().kind, OnboardingFileError::Kind::unwritable);
    // Unlike a failed read, a failed write adds the cause and the path after the guide's sentence.
    EXPECT_EQ(written.error().description(),
              unwritableSentence + " " + (folder / "Vantrel/Guide").string() + " is not a folder.");
    EXPECT_EQ(readFile(setups), setupsText);
}

TEST_F(OnboardingFileOnDisk, ALinkToAnotherFileIsNotWrittenThrough) {
    const auto notes = folder / "notes.txt";
    writeFile(notes, "Call the bank.\n");
    // The link stands at the guide file's own path and leads to text that is not JSON.
    std::filesystem::create_symlink(notes, file);

    const auto written = OnboardingFile::write(OnboardingProgress(guideStart), file);

    ASSERT_FALSE(written.ok());
    // The message names the link, its target and why the target does not read as a guide file.
    EXPECT_EQ(written.error().description(),
              unwritableSentence + " " + file.string() + " is a link to " + notes.string() +
                  ", which does not read as a setup guide file, so Wynfold left both as they "
                  "were. " +
                  notes.string() + " is malformed: the text is not valid JSON.");
    // Both halves matter: writing through the link would change the notes, and replacing the path
    // with a new file would destroy the link.
    EXPECT_EQ(readFile(notes), "Call the bank.\n");
    EXPECT_EQ(std::filesystem::read_symlink(file), notes);
}

} // namespace
} // namespace wynfold
