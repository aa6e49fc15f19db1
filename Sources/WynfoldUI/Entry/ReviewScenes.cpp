/*
 * Builds a made-up restore review from the demo desktop's current screens and windows, opens it in
 * the main window and hands the dialog to the caller's `save` as opened, scrolled to its window
 * rows, and waiting after a new check. The model's restore state drives the sheet: a review is
 * opened or closed there, and the window is flushed so that the change shows before the next step.
 * A screen label in a window of its own is pictured last.
 */
#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldUI/Entry/DemoSceneSteps.h"
#include "WynfoldUI/Entry/ScreenshotScenes.h"
#include "WynfoldUI/Review/RestoreReviewDialog.h"
#include "WynfoldUI/Review/ScreenLabelWindow.h"
#include "WynfoldUI/Review/WindowChoiceRow.h"
#include "WynfoldUI/Shell/MainWindow.h"

#include <QGuiApplication>

namespace wynfold::ui {
namespace {

// A review of the demo desktop's windows as if they had been saved with a second screen that
// is gone, a browser window whose profile is unknown and a mail window that did not open.
RestoreReviewRequest demoRequest(WynfoldModel& model) {
    RestoreReviewRequest request;
    request.setup.name = "Studio work";
    request.setup.screens =
        std::vector<SavedScreen>{{"SAVED-1", "Built-in Display"}, {"SAVED-2", "Office Display"}};
    request.screens = model.picture().connectedScreens();
    request.windows = model.picture().ordinaryWindows();
    request.availableProfiles = {{"Default", "Personal"}, {"Profile 1", "Work"}};
    std::uint32_t number = 1;
    for (const auto& window : request.windows) {
        // Mail is left out here because it is added below as id 91, the saved window whose app did
        // not open.
        if (window.bundleID == "org.example.Mail")
            continue;
        // The initializers run in order, so displayID sees the number already raised: the first
        // window gets id 1 and, with number now 2, "SAVED-1"; the second gets id 2 and "SAVED-2".
        request.setup.assignments.push_back({.id = number++,
                                             .bundleID = window.bundleID,
                                             .appName = window.appName,
                                             .displayID = number % 2 == 0 ? "SAVED-1" : "SAVED-2",
                                             .desktopIndex = 1,
                                             .windowTitle = window.readableTitle()});
    }
    request.setup.assignments.push_back({.id = 90,
                                         .bundleID = std::string(BrowserProfile::browserBundleID),
                                         .appName = "Google Chrome",
                                         .displayID = "SAVED-1",
                                         .windowTitle = "Team calendar"});
    request.setup.assignments.push_back({.id = 91,
                                         .bundleID = "org.example.Mail",
                                         .appName = "Mail",
                                         .displayID = "SAVED-2",
                                         .desktopIndex = 3});
    // This id must match the Mail assignment above, as the key of the launch error must match its
    // bundleID.
    request.unavailable = {91};
    request.launchErrors = {{"org.example.Mail", "Mail did not open in time."}};
    // front() needs at least one connected screen. Only "SAVED-1" is paired in advance; "SAVED-2"
    // gets no initial choice.
    if (!request.screens.empty())
        request.initial.screens = {{"SAVED-1", request.screens.front().id}};
    return request;
}

} // namespace

bool saveReviewScenes(WynfoldModel& model, MainWindow& window, const SaveWidgetPicture& save) {
    model.restoreState().openReview(std::make_shared<RestoreReviewSession>(demoRequest(model)));
    window.flush();
    bool written = false;
    // If no review dialog is open, `written` stays false and the scene reports failure, yet the
    // review is still closed and the label still pictured.
    if (auto* dialog = dynamic_cast<RestoreReviewDialog*>(window.openSheet())) {
        dialog->flush();
        written = save(*dialog, "review-sheet");
        // The saved windows to pair, below the screens.
        if (const auto rows = dialog->windowRows(); !rows.empty()) {
            scrollTo(*rows.back());
            scrollTo(*rows.front());
            // `&=` does not short-circuit: later pictures are still taken after one fails, and the
            // failure is kept.
            written &= save(*dialog, "review-sheet-windows");
        }
        // "Check again" pressed: the sheet waits for the restore's next question.
        if (const auto& session = model.restoreState().restoreReview()) {
            session->checkAgain(dialog->choices());
            window.flush();
            dialog->flush();
            written &= save(*dialog, "review-sheet-checking");
        }
    }
    model.restoreState().closeReview();
    window.flush();

    auto* label = new ScreenLabelWindow({.id = "", .number = 2, .name = "Wide Monitor"},
                                        QGuiApplication::primaryScreen());
    label->show();
    written &= save(*label, "screen-label");
    label->close();
    return written;
}

} // namespace wynfold::ui
