// The move test of the Windows section: one chosen window goes to another Desktop and can be put
// back with "Undo last move". A move that fails or is cancelled halfway is rolled back at once,
// and that roll-back runs to its end even when the move was cancelled.
#include "Wynfold/Model/WynfoldModel.h"
#include "Wynfold/Runtime/CaughtFailure.h"
#include "Wynfold/Runtime/Shielded.h"
#include "WynfoldCore/Engine/WynfoldError.h"

namespace wynfold {
namespace {

constexpr const char* moveFailureFallback = "The window could not be moved. Refresh and try again.";

} // namespace

void WynfoldModel::moveSelected() {
    checkPermissionStatus();
    const auto window = moveTest_.selectedWindow(picture_.windows());
    const auto target = moveTest_.destination(picture_.displays());
    if (!canRun() || !window || !target)
        return;
    startWindowOperation([this, window = *window, target = *target](std::stop_token cancel) {
        return runMoveTest(window, target, std::move(cancel));
    });
}

void WynfoldModel::undo() {
    const auto& last = moveTest_.undoSnapshot();
    if (status_.isBusy() || !last)
        return;
    startWindowOperation([this, snapshot = *last](std::stop_token cancel) {
        return runUndo(snapshot, std::move(cancel));
    });
}

void WynfoldModel::startWindowOperation(TaskSlot::Operation operation) {
    status_.setIsBusy(true);
    // The slot still runs only while an earlier operation winds down after it stopped being
    // busy; nothing has been touched yet, so the request simply ends here.
    if (!operation_.start(std::move(operation)))
        status_.setIsBusy(false);
}

void WynfoldModel::finishWindowOperation() {
    status_.setIsBusy(false);
    refresh(OnboardingPreview::renew);
    saveReport();
}

QCoro::Task<void> WynfoldModel::runMoveTest(AppWindow window, Desktop destination,
                                            std::stop_token cancel) {
    status_.setLastError(std::nullopt);
    std::optional<WindowSnapshot> snapshot;
    std::optional<CaughtFailure> failure;
    try {
        snapshot = engine_->snapshot(window);
        moveTest_.setUndoSnapshot(snapshot);
        status_.setLastStatus("Moving " + window.appName + "…");
        auto moving = engine_->move(*snapshot, destination, std::nullopt,
                                    WindowEngine::SizeCheck::verify, cancel);
        const auto confirmation = co_await std::move(moving);
        moveTest_.countCompletedMove();
        add(window.appName + " → Desktop " + std::to_string(destination.index), confirmation, true);
        status_.setLastStatus("Window moved. Undo is available.");
    } catch (...) {
        failure = CaughtFailure::current();
    }
    if (failure) {
        const auto text = failure->isCancellation() ? std::string("Move cancelled.")
                                                    : failure->description(moveFailureFallback);
        status_.setLastError(text);
        add("Move incomplete", text, false);
        if (snapshot) {
            auto rollingBack = rollBackMoveTest(*snapshot);
            co_await std::move(rollingBack);
        }
        status_.setLastStatus("Check the activity log.");
    }
    finishWindowOperation();
}

QCoro::Task<void> WynfoldModel::rollBackMoveTest(WindowSnapshot snapshot) {
    // The roll-back is not part of the cancelled move: it gets a token of its own that is never
    // cancelled, and the move waits for it before it stops being busy.
    const auto returning = [this, snapshot](std::stop_token token) {
        return engine_->putBack(snapshot, std::move(token));
    };
    auto rollback = runShieldedCatching(returning);
    const auto failure = co_await std::move(rollback);
    if (!failure) {
        add("Original location restored", "The interrupted move was rolled back.", true);
        moveTest_.setUndoSnapshot(std::nullopt);
    } else {
        // The snapshot stays, so that "Undo last move" can try again.
        add("Return needs attention", failure->description(moveFailureFallback), false);
    }
}

QCoro::Task<void> WynfoldModel::runUndo(WindowSnapshot snapshot, std::stop_token cancel) {
    std::optional<CaughtFailure> failure;
    try {
        auto returning = engine_->putBack(snapshot, std::move(cancel));
        co_await std::move(returning);
    } catch (...) {
        failure = CaughtFailure::current();
    }
    if (!failure) {
        moveTest_.setUndoSnapshot(std::nullopt);
        add("Move undone", "Original location verified.", true);
        status_.setLastStatus("Back where you started.");
    } else {
        const auto text = failure->description(moveFailureFallback);
        status_.setLastError(text);
        add("Undo incomplete", text, false);
    }
    finishWindowOperation();
}

bool WynfoldModel::canRun() const {
    if (status_.isBusy())
        return false;
    const auto window = moveTest_.selectedWindow(picture_.windows());
    const auto target = moveTest_.destination(picture_.displays());
    if (!window || !target || !picture_.hasAccessibility() || !picture_.desktopBackendAvailable())
        return false;
    // Fullscreen windows, windows on every Desktop and windows already there cannot take part.
    return window->spaces.size() == 1 && window->spaces.front() != target->id;
}

} // namespace wynfold
