// The model writes latest-check.json from its own state, and a report that cannot be written
// only leaves a note in the activity log.
#include "Support/ModelWorld.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

using testing::ModelWorld;
using testing::readFile;

// Saves the report once to a free path and once to a blocked one, and reads the JSON back from
// disk. The model's state is set by hand, without a real move, so each expected value can be
// traced to a line of the test. A failed save becomes an activity entry itself, and so it reaches
// the file with the next save that succeeds.
TEST(ModelReport, DescribesTheStateTheModelIsIn) {
    ModelWorld fixture;
    fixture.oneScreenTwoDesktops();
    auto& model = fixture.startModel();
    model.moveTest().countCompletedMove();
    model.moveTest().countCompletedMove();
    model.status().add("Moved Notes", "Verified Built-in Display · Desktop 2", true);

    model.saveReport();

    const auto report = nlohmann::json::parse(readFile(fixture.dataFolder() / "latest-check.json"));
    EXPECT_EQ(report["accessibility"], true);
    EXPECT_EQ(report["backend"], "simulated");
    EXPECT_EQ(report["backendAvailable"], true);
    EXPECT_EQ(report["os"], "Simulated OS 1.0");
    EXPECT_EQ(report["verifiedMoves"], 2);
    // The braces make a list with one object, for the one screen.
    EXPECT_EQ(report["screens"], (nlohmann::json{{{"desktops", 2}, {"name", "Built-in Display"}}}));
    ASSERT_EQ(report["events"].size(), 1u);
    EXPECT_EQ(report["events"][0]["title"], "Moved Notes");
    EXPECT_EQ(report["events"][0]["passed"], true);
}

TEST(ModelReport, AFailedWriteIsNotedAndReportedNextTime) {
    ModelWorld fixture;
    fixture.oneScreenTwoDesktops();
    auto& model = fixture.startModel();
    const auto report = fixture.dataFolder() / "latest-check.json";
    // A folder at the report's own path makes the write fail while the rest of the data folder
    // stays usable.
    std::filesystem::create_directories(report);

    model.saveReport();

    const auto& entry = model.status().activity().front();
    EXPECT_EQ(entry.title, "Activity report could not be saved");
    EXPECT_TRUE(entry.detail.starts_with("Your saved setups are unchanged. ")) << entry.detail;
    // Neither success nor failure: the entry is only a note, and the report writes its missing
    // verdict as null.
    EXPECT_EQ(entry.succeeded, std::nullopt);
    EXPECT_FALSE(model.status().lastError());

    // The folder is empty, so a plain remove clears the path for the second save.
    std::filesystem::remove(report);
    model.saveReport();
    const auto written = nlohmann::json::parse(readFile(report));
    EXPECT_EQ(written["events"].back()["title"], "Activity report could not be saved");
    EXPECT_EQ(written["events"].back()["passed"], nullptr);
}

} // namespace
} // namespace wynfold
