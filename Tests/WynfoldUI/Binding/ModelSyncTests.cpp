// The binding of views to the model: a burst of changes syncs a view once, a view syncs only for
// the features it reads, a view that asks the workspace questions syncs when an answer changes,
// and a page that syncs only while shown skips the changes it cannot show and catches up when it
// appears.
#include "Support/ModelWorld.h"
#include "WynfoldUI/Binding/ModelSync.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

namespace wynfold::ui {
namespace {

using testing::ModelWorld;

struct ModelSyncPace : ::testing::Test {
    ModelWorld world;
    WynfoldModel& model = world.startModel();
    QWidget window;
    QWidget* page = new QWidget(&window);
    int syncs = 0;

    void change(const std::string& status) {
        model.status().say(status);
        QApplication::processEvents();
    }
};

TEST_F(ModelSyncPace, ABurstOfChangesSyncsAViewOnce) {
    new ModelSync(model, page,
                  ModelFeature::status | ModelFeature::navigation | ModelFeature::picture,
                  [this] { ++syncs; });
    ASSERT_EQ(syncs, 1) << "a new binding syncs at once";

    model.status().say("One");
    model.navigation().setSearch("Two");
    model.picture().readWindowAccess(!model.picture().hasAccessibility());
    QApplication::processEvents();
    EXPECT_EQ(syncs, 2);
}

TEST_F(ModelSyncPace, AViewSyncsOnlyForWhatItReads) {
    new ModelSync(model, page, ModelFeature::status, [this] { ++syncs; });
    model.navigation().setSearch("Typed");
    model.feedback().edit(FeedbackEmail{.message = "Typed"});
    QApplication::processEvents();
    EXPECT_EQ(syncs, 1) << "typing elsewhere leaves the view alone";

    change("Read");
    EXPECT_EQ(syncs, 2);
}

TEST_F(ModelSyncPace, AViewThatAsksTheQuestionsSyncsWhenAnAnswerChangesWhereverItCameFrom) {
    bool canShowSettings = true;
    new ModelSync(model, page, ModelFeature::workspaceQuestions, [&] {
        ++syncs;
        canShowSettings = model.canShowSettings();
    });
    // The window-access help is the guide's; the view names no feature behind the answer.
    model.guide().openWindowAccessHelp();
    QApplication::processEvents();
    EXPECT_EQ(syncs, 2);
    EXPECT_FALSE(canShowSettings);

    change("An answer stays as it was");
    EXPECT_EQ(syncs, 2);
}

TEST_F(ModelSyncPace, AHiddenPageCatchesUpWhenItAppears) {
    window.show();
    page->hide();
    auto* binding = new ModelSync(
        model, page, ModelFeature::status, [this] { ++syncs; }, ModelSync::Pace::whileShown);
    EXPECT_EQ(syncs, 0) << "nothing to draw while hidden";
    change("Hidden");
    binding->flush();
    EXPECT_EQ(syncs, 0);

    page->show();
    EXPECT_EQ(syncs, 1) << "the page shows the state it missed";
    change("Shown");
    EXPECT_EQ(syncs, 2);

    window.hide();
    change("Window closed");
    EXPECT_EQ(syncs, 2) << "a page of a hidden window is hidden too";
}

} // namespace
} // namespace wynfold::ui
