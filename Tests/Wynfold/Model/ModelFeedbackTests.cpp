// The feedback form as the model wires it: the Settings page's dialogs keep it closed.
#include "Support/ModelWorld.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

using testing::ModelWorld;

TEST(ModelFeedback, NothingOpensWhileADialogIsInTheWay) {
    const std::function<void(WynfoldModel&)> dialogs[] = {
        [](WynfoldModel& model) {
            model.library().openSetupEditor(
                SetupEditorRequest{.mode = SetupEditorRequest::Mode::create});
        },
        [](WynfoldModel& model) {
            model.restoreState().openReview(
                std::make_shared<RestoreReviewSession>(RestoreReviewRequest{}));
        },
        [](WynfoldModel& model) { model.guide().openWindowAccessHelp(); },
    };
    for (const auto& open : dialogs) {
        // A new world for each dialog, so that a notice or an open dialog from one round cannot
        // affect the next.
        ModelWorld world;
        world.oneScreenTwoDesktops();
        auto& model = world.startModel();
        // Answering true stands for a successful copy, made before the dialog opens. The notice as
        // it is afterwards is kept to show that the refused call leaves it alone.
        model.feedback().copyFeedbackEmail([](const std::string&) { return true; });
        const auto notice = model.feedback().feedbackNotice();
        open(model);

        // An incomplete, cancelled restore gives the form something to report. With the dialog
        // open the draft stays empty, the section stays Home and the form stays closed.
        model.feedback().show(RestoreResult{.total = 3, .restored = 2, .cancelled = true});

        EXPECT_EQ(model.feedback().feedbackDraft(), FeedbackEmail{});
        EXPECT_EQ(model.feedback().feedbackNotice(), notice);
        EXPECT_EQ(model.navigation().selectedSection(), AppSection::home);
        EXPECT_FALSE(model.feedback().showsFeedback());
    }
}

} // namespace
} // namespace wynfold
