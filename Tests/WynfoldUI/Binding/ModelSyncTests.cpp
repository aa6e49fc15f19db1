// The binding of views to the model: a view follows exactly the objects its last sync read, also
// the ones a feature or a question read to answer it, and hears every change of what it read, a
// burst of changes syncs it once, a sync that reads nothing is a fault of the view, and a page that
// syncs only while shown skips the changes it cannot show and catches up when it appears.
#include "Support/ModelWorld.h"
#include "WynfoldUI/Binding/ModelSync.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wynfold::ui {
namespace {

using testing::ModelWorld;

struct ModelSyncTest : ::testing::Test {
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

using ModelSyncPace = ModelSyncTest;

TEST_F(ModelSyncPace, ABurstOfChangesSyncsAViewOnce) {
    new ModelSync(model, page, [this](const WynfoldModel& shown) {
        ++syncs;
        (void)shown.status().lastStatus();
        (void)shown.navigation().search();
        (void)shown.picture().hasAccessibility();
    });
    ASSERT_EQ(syncs, 1) << "a new binding syncs at once";

    model.status().say("One");
    model.navigation().setSearch("Two");
    model.picture().readWindowAccess(!model.picture().hasAccessibility());
    QApplication::processEvents();
    EXPECT_EQ(syncs, 2);
}

TEST_F(ModelSyncPace, AViewSyncsOnlyForWhatItReads) {
    new ModelSync(model, page, [this](const WynfoldModel& shown) {
        ++syncs;
        (void)shown.status().lastStatus();
    });
    model.navigation().setSearch("Typed");
    model.feedback().edit(FeedbackEmail{.message = "Typed"});
    QApplication::processEvents();
    EXPECT_EQ(syncs, 1) << "typing elsewhere leaves the view alone";

    change("Read");
    EXPECT_EQ(syncs, 2);
}

TEST_F(ModelSyncPace, AViewThatAsksAQuestionSyncsWhenAnAnswerChangesWhereverItCameFrom) {
    bool canShowSettings = true;
    new ModelSync(model, page, [&](const WynfoldModel& shown) {
        ++syncs;
        canShowSettings = shown.canShowSettings();
    });
    // The window-access help is the guide's; the view reads nothing of the guide itself.
    model.guide().openWindowAccessHelp();
    QApplication::processEvents();
    EXPECT_EQ(syncs, 2);
    EXPECT_FALSE(canShowSettings);
}

TEST_F(ModelSyncPace, AViewOnAGuideQuestionFollowsThePictureTheGuideReads) {
    model.guide().showSetupGuide();
    model.guide().onboardingNext();
    ASSERT_EQ(model.guide().onboarding().step(), OnboardingStep::access);
    bool canAdvance = false;
    new ModelSync(model, page, [&](const WynfoldModel& shown) {
        canAdvance = shown.guide().canAdvanceOnboarding();
    });
    ASSERT_TRUE(canAdvance) << "window access is granted";

    // The picture loses window access; the guide's own state stays as it was.
    model.picture().readWindowAccess(false);
    QApplication::processEvents();
    EXPECT_EQ(canAdvance, model.guide().canAdvanceOnboarding());
    EXPECT_FALSE(canAdvance);
}

TEST_F(ModelSyncPace, AViewOfTheDesktopCountSyncsWhenTheScreensStartSharingTheirDesktops) {
    // Two screens with two Desktops each: four of their own, or two the screens share.
    ScreenReading reading;
    for (const auto* id : {"A", "B"})
        reading.displays.push_back(Display{
            .id = id, .desktops = {Desktop{.id = 1, .displayID = id}, {.id = 2, .displayID = id}}});
    model.picture().readScreens(reading);
    std::int64_t shown = 0;
    new ModelSync(model, page,
                  [&](const WynfoldModel& read) { shown = read.picture().desktopCount(); });
    ASSERT_EQ(shown, 4);

    reading.desktopsShared = true;
    model.picture().readScreens(reading);
    QApplication::processEvents();
    EXPECT_EQ(shown, 2) << "the same screens, read again";
}

TEST_F(ModelSyncPace, AHiddenPageCatchesUpWhenItAppears) {
    window.show();
    page->hide();
    auto* binding = new ModelSync(
        model, page,
        [this](const WynfoldModel& shown) {
            ++syncs;
            (void)shown.status().lastStatus();
        },
        ModelSync::Pace::whileShown);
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

// One feature as a view reads it, and a change of it with the name of every case whose reading
// that change touches. A question about the workspace reads the objects it is answered from, so
// a change of any of them reaches a view that asks it.
struct FeatureCase {
    const char* name;
    std::function<void(const WynfoldModel&)> read;
    std::function<void(WynfoldModel&)> change;
    std::vector<std::string> touches;
};

const FeatureCase featureCases[] = {
    {"preferences",
     [](const WynfoldModel& model) { (void)model.preferences().openClosedApps(); },
     [](WynfoldModel& model) {
         model.preferences().setOpenClosedApps(!model.preferences().openClosedApps());
     },
     {"preferences"}},
    {"moveTest",
     [](const WynfoldModel& model) { (void)model.moveTest().destinationID(); },
     [](WynfoldModel& model) { model.moveTest().setDestinationID(4242); },
     {"moveTest"}},
    {"picture",
     [](const WynfoldModel& model) { (void)model.picture().hasAccessibility(); },
     [](WynfoldModel& model) {
         model.picture().readWindowAccess(!model.picture().hasAccessibility());
     },
     {"picture", "question"}},
    {"status",
     [](const WynfoldModel& model) { (void)model.status().lastStatus(); },
     [](WynfoldModel& model) { model.status().say("Changed"); },
     {"status", "question"}},
    {"library",
     [](const WynfoldModel& model) { (void)model.library().setupName(); },
     [](WynfoldModel& model) { model.library().setSetupName("Desk"); },
     {"library", "question"}},
    {"restoreState",
     [](const WynfoldModel& model) { (void)model.restoreState().restoreResult(); },
     [](WynfoldModel& model) { model.restoreState().publish(RestoreResult{.name = "Desk"}); },
     {"restoreState", "question"}},
    {"navigation",
     [](const WynfoldModel& model) { (void)model.navigation().search(); },
     [](WynfoldModel& model) { model.navigation().setSearch("Typed"); },
     {"navigation"}},
    {"feedback",
     [](const WynfoldModel& model) { (void)model.feedback().feedbackDraft(); },
     [](WynfoldModel& model) { model.feedback().edit(FeedbackEmail{.message = "Typed"}); },
     {"feedback"}},
    {"guide",
     [](const WynfoldModel& model) { (void)model.guide().showPermissionHelp(); },
     [](WynfoldModel& model) { model.guide().openWindowAccessHelp(); },
     {"guide", "question"}},
    {"restoreOverlay",
     [](const WynfoldModel& model) { (void)model.restoreOverlay().isPreviewing(); },
     [](WynfoldModel& model) { model.previewRestoreAnimation(); },
     {"restoreOverlay"}},
    // The question reads the guide to answer, as well as the work, the library, the restore
    // and the picture.
    {"question",
     [](const WynfoldModel& model) { (void)model.canShowSettings(); },
     [](WynfoldModel& model) { model.guide().openWindowAccessHelp(); },
     {"guide", "question"}},
};

struct FollowedFeature : ModelSyncTest, ::testing::WithParamInterface<FeatureCase> {};

TEST_P(FollowedFeature, AChangeSyncsOnceTheViewsThatReadItAndNoOther) {
    const auto& feature = GetParam();
    int readerSyncs = 0;
    int otherSyncs = 0;
    new ModelSync(model, page, [&](const WynfoldModel& shown) {
        ++readerSyncs;
        feature.read(shown);
    });
    new ModelSync(model, page, [&](const WynfoldModel& shown) {
        ++otherSyncs;
        for (const auto& other : featureCases)
            if (std::ranges::find(feature.touches, other.name) == feature.touches.end())
                other.read(shown);
    });

    feature.change(model);
    QApplication::processEvents();
    EXPECT_EQ(readerSyncs, 2) << "one sync at the start, one for the change";
    EXPECT_EQ(otherSyncs, 1) << "the view reads everything else, and nothing that changed";
}

INSTANTIATE_TEST_SUITE_P(EveryFeature, FollowedFeature, ::testing::ValuesIn(featureCases),
                         [](const auto& info) { return std::string(info.param.name); });

using DerivedReads = ModelSyncTest;

TEST_F(DerivedReads, AViewFollowsWhatItsLastSyncRead) {
    // Reads the status only while the search asks for it, as a view reads the review only while
    // one is open.
    new ModelSync(model, page, [this](const WynfoldModel& shown) {
        ++syncs;
        if (shown.navigation().search() == "status")
            (void)shown.status().lastStatus();
    });
    change("Not read yet");
    EXPECT_EQ(syncs, 1);

    model.navigation().setSearch("status");
    QApplication::processEvents();
    ASSERT_EQ(syncs, 2);
    change("Read now");
    EXPECT_EQ(syncs, 3);

    model.navigation().setSearch("");
    QApplication::processEvents();
    ASSERT_EQ(syncs, 4);
    change("No longer read");
    EXPECT_EQ(syncs, 4);
}

TEST_F(DerivedReads, AChangeTheSyncMakesAfterReadingSyncsAgain) {
    // Showing a page can change the model in the middle of a sync; the first sync follows
    // nothing yet.
    new ModelSync(model, page, [this](const WynfoldModel& shown) {
        ++syncs;
        (void)shown.status().lastStatus();
        if (syncs == 1)
            model.status().say("Changed while syncing");
    });
    QApplication::processEvents();
    EXPECT_EQ(syncs, 2);
}

TEST_F(DerivedReads, AViewMadeInAnotherViewsSyncKeepsItsReadsToItself) {
    int innerSyncs = 0;
    new ModelSync(model, page, [&](const WynfoldModel& shown) {
        ++syncs;
        (void)shown.navigation().search();
        if (syncs == 1)
            new ModelSync(model, page, [&](const WynfoldModel& inner) {
                ++innerSyncs;
                (void)inner.status().lastStatus();
            });
    });
    change("Read by the inner view");
    EXPECT_EQ(innerSyncs, 2);
    EXPECT_EQ(syncs, 1);

    model.navigation().setSearch("Read by the outer view");
    QApplication::processEvents();
    EXPECT_EQ(syncs, 2);
    EXPECT_EQ(innerSyncs, 2);
}

#ifndef QT_NO_DEBUG
using ModelSyncDeathTest = ModelSyncTest;

TEST_F(ModelSyncDeathTest, ASyncThatReadsNothingStopsADebugBuild) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The fixture's folder goes first: the process that dies never removes it.
    EXPECT_DEATH(
        {
            std::filesystem::remove_all(world.folder.path());
            new ModelSync(model, page, [](const WynfoldModel&) {});
        },
        "reads nothing");
}
#endif

} // namespace
} // namespace wynfold::ui
