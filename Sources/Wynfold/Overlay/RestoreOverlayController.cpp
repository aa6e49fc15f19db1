#include "Wynfold/Overlay/RestoreOverlayController.h"

#include <algorithm>

namespace wynfold {

void RestoreOverlayController::begin(const SavedSetup& setup) {
    dismiss();
    isRestoring_ = true;
    state_ = RestoreOverlayState{.name = setup.name};
    for (const auto& assignment : setup.assignments) {
        if (state_.bundleIDs.size() == appLimit)
            break;
        const auto& bundleID = assignment.bundleID;
        if (!bundleID.empty() &&
            std::ranges::find(state_.bundleIDs, bundleID) == state_.bundleIDs.end())
            state_.bundleIDs.push_back(bundleID);
    }
}

void RestoreOverlayController::update(const RestoreProgress& progress, bool reviewing) {
    if (!isRestoring_)
        return;
    state_.progress = progress;
    isShown_ = !reviewing && allowsDesktopOverlay(progress.overlayPhase);
}

void RestoreOverlayController::finish(const std::optional<RestoreResult>& result) {
    if (!isRestoring_)
        return;
    isRestoring_ = false;
    if (!result) {
        dismiss();
        return;
    }
    state_.outcome = restoreOverlayOutcome(*result);
    isShown_ = true;
}

void RestoreOverlayController::dismiss() {
    ++generation_;
    isPreviewing_ = false;
    isRestoring_ = false;
    isShown_ = false;
}

} // namespace wynfold
