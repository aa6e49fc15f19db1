// What a reader of the model is recorded to read: each accessor its feature, each question about
// the workspace the questions and nothing it reads to answer, what reads past the accessors the
// features it reads, and a scope opened inside another keeps its reads to itself.
#include "Support/ModelWorld.h"
#include "Wynfold/Model/ReadingScope.h"

#include <functional>
#include <gtest/gtest.h>

namespace wynfold {
namespace {

using testing::ModelWorld;

struct ReadingScopeTest : ::testing::Test {
    ModelWorld world;
    WynfoldModel& model = world.startModel();
};

// A reading a view makes through the model, and what it must be recorded as.
struct Reading {
    const char* name;
    std::function<void(const WynfoldModel&)> read;
    ModelFeatures recorded;
};

TEST_F(ReadingScopeTest, WhatReadsPastTheAccessorsRecordsWhatItReads) {
    const SavedSetup setup{.name = "Desk"};
    const ModelFeatures questions = ModelFeature::workspaceQuestions;
    const Reading cases[] = {
        {"canShowSettings", [](const auto& model) { (void)model.canShowSettings(); }, questions},
        {"isWorkspaceBusyForUpdate",
         [](const auto& model) { (void)model.isWorkspaceBusyForUpdate(); }, questions},
        {"canSaveSetup", [](const auto& model) { (void)model.library().canSaveSetup(); },
         questions | ModelFeature::library},
        {"canUpdateSetupFromMenu",
         [](const auto& model) { (void)model.library().canUpdateSetupFromMenu(); },
         questions | ModelFeature::library},
        {"currentSetupHasChanges",
         [](const auto& model) { (void)model.library().currentSetupHasChanges(); },
         questions | ModelFeature::library},
        {"canRestoreFromHome",
         [](const auto& model) { (void)model.restorer().canRestoreFromHome(); }, questions},
        {"canSaveOnboarding", [](const auto& model) { (void)model.guide().canSaveOnboarding(); },
         questions | ModelFeature::guide},
        {"onboardingPreview", [](const auto& model) { (void)model.guide().onboardingPreview(); },
         questions | ModelFeature::guide},
        {"onboardingSetup", [](const auto& model) { (void)model.guide().onboardingSetup(); },
         questions | ModelFeature::guide},
        // Not questions: what reads the picture or the status past the model's accessors.
        {"canRun", [](const auto& model) { (void)model.moveTest().canRun(); },
         ModelFeature::moveTest | ModelFeature::picture | ModelFeature::status},
        {"desktopPlan", [&setup](const auto& model) { (void)model.desktopPlan(setup); },
         ModelFeature::picture},
    };
    for (const auto& reading : cases) {
        SCOPED_TRACE(reading.name);
        const ReadingScope scope;
        reading.read(model);
        EXPECT_EQ(scope.reads(), reading.recorded);
    }
}

TEST_F(ReadingScopeTest, AnInnerScopeKeepsItsReadsAndTheOuterOneGoesOnAfterIt) {
    const ReadingScope outer;
    (void)model.status().isBusy();
    {
        const ReadingScope inner;
        (void)model.picture().hasAccessibility();
        EXPECT_EQ(inner.reads(), ModelFeatures(ModelFeature::picture));
    }
    {
        const ReadingScope::Unrecorded unrecorded;
        (void)model.guide().showPermissionHelp();
    }
    (void)model.navigation().search();
    EXPECT_EQ(outer.reads(), ModelFeature::status | ModelFeature::navigation);
}

} // namespace
} // namespace wynfold
