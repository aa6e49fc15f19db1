// Whatever stands where setups.json or onboarding.json should be, a start ends at once with a
// clear message and loses nothing: setups.json is left exactly as it was and no save replaces
// it; onboarding.json waits until the guide has shown why it could not resume, and is then
// kept beside the new one.
#include "Support/ModelWorld.h"
#include "TestSupport/FileModesEnforced.h"
#include "TestSupport/HangLimit.h"
#include "TestSupport/HostileFiles.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

using testing::fingerprintOf;
using testing::HostileFile;
using testing::ModelWorld;

struct HostileFileAtStart : ::testing::TestWithParam<HostileFile> {
    void SetUp() override {
        fixture.oneScreenTwoDesktops();
        fixture.open(ModelWorld::editorID, "Notes");
    }

    // Starts the model as its owner would, root or not; a start that blocks or reads without
    // end fails here rather than hang (bench/HostileFileStartBenchmark times it).
    WynfoldModel& start() {
        testing::FileModesEnforced modes;
        EXPECT_TRUE(modes.applies());
        testing::HangLimit limit("the model's start with a hostile file");
        return fixture.startModel();
    }

    ModelWorld fixture;
};

std::string nameOfCase(const ::testing::TestParamInfo<HostileFile>& info) {
    return testing::nameOf(info.param);
}

TEST_P(HostileFileAtStart, SetupsFileIsLeftExactlyAsItWasAndNoSaveReplacesIt) {
    const auto valid = WynfoldPersistence::encode(
                           SetupsFile::encode({SavedSetup::created("Work", {}, Date{700000000})}))
                           .value();
    testing::place(GetParam(), fixture.setupsFile(), valid);
    const auto before = fingerprintOf(fixture.setupsFile());

    auto& model = start();

    EXPECT_FALSE(model.library().setupsReadable());
    EXPECT_EQ(model.status().lastError(),
              "Saved setups could not be read. The file has been left intact.");
    const auto saved = model.library().saveSetup("Home");
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error(),
              "Saved setups could not be read. Resolve that error before saving another setup.");
    EXPECT_FALSE(model.library().persistSetups({}));
    EXPECT_EQ(fingerprintOf(fixture.setupsFile()), before);
}

TEST_P(HostileFileAtStart, GuideFileWaitsForTheGuidesMessageAndIsThenKeptBesideTheNewOne) {
    const auto guide = fixture.dataFolder() / "onboarding.json";
    const auto kept = fixture.dataFolder() / "onboarding.json.unreadable";
    testing::place(GetParam(), guide,
                   OnboardingFile::encode(OnboardingProgress(fixture.world.clock.date())).dump());
    const auto before = fingerprintOf(guide);

    auto& model = start();

    const std::string told = "The setup guide could not resume. You can start it again. Your "
                             "saved setups are unchanged.";
    EXPECT_EQ(model.guide().onboardingError(), told);
    ASSERT_TRUE(model.picture().hasAccessibility())
        << "the start's permission check writes the record";
    EXPECT_EQ(fingerprintOf(guide), before) << "not replaced before the guide has said why";

    model.guide().onboardingViewed();

    EXPECT_EQ(model.guide().onboardingError(), told);
    EXPECT_EQ(fingerprintOf(kept), before);
    const auto stored = OnboardingFile::read(guide);
    ASSERT_TRUE(stored);
    ASSERT_TRUE(stored.value());
    EXPECT_EQ(stored.value()->step(), OnboardingStep::welcome);
}

INSTANTIATE_TEST_SUITE_P(Every, HostileFileAtStart, ::testing::ValuesIn(testing::allHostileFiles()),
                         nameOfCase);

TEST(GuideFile, EveryUnreadableGuideFileIsKeptUnderANameOfItsOwn) {
    ModelWorld fixture;
    fixture.oneScreenTwoDesktops();
    const auto folder = fixture.dataFolder();
    for (const std::string content : {"{", "[]", "{\"version\":"}) {
        fixture.writeData("onboarding.json", content);
        auto& model = fixture.startModel();
        model.guide().onboardingViewed();
    }
    EXPECT_EQ(testing::readFile(folder / "onboarding.json.unreadable"), "{");
    EXPECT_EQ(testing::readFile(folder / "onboarding.json.unreadable-2"), "[]");
    EXPECT_EQ(testing::readFile(folder / "onboarding.json.unreadable-3"), "{\"version\":");
    EXPECT_TRUE(OnboardingFile::read(folder / "onboarding.json").value());
}

} // namespace
} // namespace wynfold
