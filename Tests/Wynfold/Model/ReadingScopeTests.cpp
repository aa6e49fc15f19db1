// What a reader of the model is recorded to read: every object whose state answered, also the
// ones a feature or a question read through its own references, and a scope opened inside
// another keeps its reads to itself unless it reaches the outer one.
#include "Support/ModelWorld.h"
#include "Wynfold/Runtime/ReadingScope.h"

#include <functional>
#include <gtest/gtest.h>
#include <set>

namespace wynfold {
namespace {

using testing::ModelWorld;

struct ReadingScopeTest : ::testing::Test {
    ModelWorld world;
    WynfoldModel& model = world.startModel();

    std::set<const QObject*> reads(const ReadingScope& scope) const {
        return {scope.reads().begin(), scope.reads().end()};
    }
};

// A reading a view makes through the model, and the objects it must be recorded as.
struct Reading {
    const char* name;
    std::function<void(const WynfoldModel&)> read;
    std::function<std::set<const QObject*>(const WynfoldModel&)> recorded;
};

TEST_F(ReadingScopeTest, AReadRecordsEveryObjectWhoseStateAnswersIt) {
    const SavedSetup setup{.name = "Desk"};
    // What stands in the way of a sheet or a restore: the work, the editor, the review, the
    // window-access help and the guide, window access and Desktop movement.
    const auto surroundings = [](const WynfoldModel& model) -> std::set<const QObject*> {
        return {&model.status(), &model.library(), &model.restoreState(), &model.guide(),
                &model.picture()};
    };
    const Reading cases[] = {
        {"a getter", [](const auto& model) { (void)model.status().lastStatus(); },
         [](const auto& model) -> std::set<const QObject*> { return {&model.status()}; }},
        {"canShowSettings", [](const auto& model) { (void)model.canShowSettings(); }, surroundings},
        {"canSaveSetup", [](const auto& model) { (void)model.library().canSaveSetup(); },
         surroundings},
        {"canRestoreFromHome",
         [](const auto& model) { (void)model.restorer().canRestoreFromHome(); }, surroundings},
        {"canAdvanceOnboarding",
         [](const auto& model) { (void)model.guide().canAdvanceOnboarding(); },
         [](const auto& model) -> std::set<const QObject*> {
             return {&model.guide(), &model.picture()};
         }},
        {"canRun", [](const auto& model) { (void)model.moveTest().canRun(); },
         [](const auto& model) -> std::set<const QObject*> {
             return {&model.moveTest(), &model.picture(), &model.status()};
         }},
        {"desktopPlan", [&setup](const auto& model) { (void)model.desktopPlan(setup); },
         [](const auto& model) -> std::set<const QObject*> { return {&model.picture()}; }},
        {"the updater", [](const auto& model) { (void)model.appUpdates().canRequestCheck(); },
         [](const auto& model) -> std::set<const QObject*> { return {&model.appUpdates()}; }},
    };
    for (const auto& reading : cases) {
        SCOPED_TRACE(reading.name);
        const ReadingScope scope;
        reading.read(model);
        EXPECT_EQ(reads(scope), reading.recorded(model));
    }
}

TEST_F(ReadingScopeTest, AnInnerScopeKeepsItsReadsUnlessItReachesTheOuterOne) {
    const ReadingScope outer;
    (void)model.status().isBusy();
    {
        const ReadingScope inner;
        (void)model.picture().hasAccessibility();
        EXPECT_EQ(reads(inner), std::set<const QObject*>{&model.picture()});
    }
    {
        const ReadingScope reaching({}, ReadingScope::Reach::alsoOuter);
        (void)model.guide().showPermissionHelp();
        EXPECT_EQ(reads(reaching), std::set<const QObject*>{&model.guide()});
    }
    (void)model.navigation().search();
    EXPECT_EQ(reads(outer),
              (std::set<const QObject*>{&model.status(), &model.guide(), &model.navigation()}));
}

} // namespace
} // namespace wynfold
