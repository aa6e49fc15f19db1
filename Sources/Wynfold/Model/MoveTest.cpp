/*
 * Moves one chosen window to another Desktop and can bring it back. select and settle keep the
 * chosen window and destination usable as the desktop changes, and canRun decides whether a move
 * may start. moveSelected and undo both go through startWindowOperation, which marks the status
 * busy and hands a coroutine to the shared task slot; each coroutine ends in
 * finishWindowOperation. The snapshot taken before a move serves both the automatic roll-back and
 * a later undo, and is dropped once the window is back.
 */
#include "Wynfold/Model/MoveTest.h"

#include "Wynfold/Engine/WindowEngine.h"
#include "Wynfold/Model/DesktopPicture.h"
#include "Wynfold/Model/WorkStatus.h"
#include "Wynfold/Runtime/CaughtFailure.h"
#include "Wynfold/Runtime/Shielded.h"

#include <algorithm>

namespace wynfold {
namespace {

constexpr const char* moveFailureFallback = "The window could not be moved. Refresh and try again.";

// The first Desktop over every screen in order that is not `space`; any first Desktop without
// one.
std::optional<std::uint64_t> firstDesktopOtherThan(const std::vector<Display>& displays,
                                                   std::optional<std::uint64_t> space) {
    // With Desktops 4 and 5 on the first screen and 9 on the second, leaving out 4 gives 5, and
    // leaving out nothing gives 4. If 4 is the only Desktop there is, the answer is empty.
    for (const auto& display : displays)
        for (const auto& desktop : display.desktops)
            if (desktop.id != space)
                return desktop.id;
    return std::nullopt;
}

std::optional<std::uint64_t> ownDesktop(const AppWindow& window) {
    if (window.spaces.empty())
        return std::nullopt;
    // A window on several Desktops is represented by the first one listed.
    return window.spaces.front();
}

} // namespace

MoveTest::MoveTest(Services services, QObject* parent)
    : QObject(parent)
    , services_(services) {}

void MoveTest::setSelectedWindowID(std::optional<std::uint32_t> value) {
    selectedWindowID_.setValue(value);
}

void MoveTest::setDestinationID(std::optional<std::uint64_t> value) {
    destinationID_.setValue(value);
}

void MoveTest::countCompletedMove() {
    completedMoves_.setValue(completedMoves() + 1);
}

void MoveTest::setUndoSnapshot(std::optional<WindowSnapshot> value) {
    undoSnapshot_.setValue(std::move(value));
}

void MoveTest::forgetLastMove() {
    setUndoSnapshot(std::nullopt);
}

std::optional<AppWindow> MoveTest::selectedWindow(const std::vector<AppWindow>& windows) const {
    const auto& id = selectedWindowID();
    if (!id)
        return std::nullopt;
    // The id may outlive its window, so it is looked up in the list given, and a closed window
    // counts as no selection.
    const auto found = std::ranges::find(windows, *id, &AppWindow::id);
    if (found == windows.end())
        return std::nullopt;
    return *found;
}

std::optional<Desktop> MoveTest::destination(const std::vector<Display>& displays) const {
    const auto& id = destinationID();
    if (!id)
        return std::nullopt;
    // Looked up afresh for the same reason: a Desktop that has been removed or whose screen is
    // gone gives no destination.
    for (const auto& display : displays)
        for (const auto& desktop : display.desktops)
            if (desktop.id == *id)
                return desktop;
    return std::nullopt;
}

void MoveTest::select(const AppWindow& window, const std::vector<Display>& displays) {
    setSelectedWindowID(window.id);
    const auto ownSpace = ownDesktop(window);
    const auto& chosen = destinationID();
    // A destination chosen earlier is kept where possible. For a window on Desktop 4, a chosen 7
    // stays, while a chosen 4 gives way to the first Desktop other than 4. For a window without a
    // Desktop, any earlier choice stays.
    const bool pickAgain = ownSpace ? chosen == ownSpace : !chosen;
    if (pickAgain)
        setDestinationID(firstDesktopOtherThan(displays, ownSpace));
}

void MoveTest::settle(const std::vector<AppWindow>& windows, const std::vector<Display>& displays,
                      std::string_view preferredBundleID) {
    // A selection that is still in the list is left alone. Otherwise the first window of the
    // preferred app is taken, then the first window of all, and with an empty list nothing is
    // selected.
    if (!selectedWindow(windows)) {
        const auto preferred = std::ranges::find(windows, preferredBundleID, &AppWindow::bundleID);
        if (preferred != windows.end())
            setSelectedWindowID(preferred->id);
        else if (!windows.empty())
            setSelectedWindowID(windows.front().id);
        else
            setSelectedWindowID(std::nullopt);
    }
    if (destination(displays))
        return;
    // Looked up again because the selection may just have changed, and the new destination must
    // differ from that window's own Desktop.
    const auto selected = selectedWindow(windows);
    setDestinationID(
        firstDesktopOtherThan(displays, selected ? ownDesktop(*selected) : std::nullopt));
}

bool MoveTest::canRun() const {
    const auto& picture = services_.picture;
    if (services_.status.isBusy())
        return false;
    const auto window = selectedWindow(picture.windows());
    const auto target = destination(picture.displays());
    if (!window || !target || !picture.hasAccessibility() || !picture.desktopBackendAvailable())
        return false;
    // Fullscreen windows, windows on every Desktop and windows already there cannot take part.
    return window->spaces.size() == 1 && window->spaces.front() != target->id;
}

void MoveTest::moveSelected() {
    // Comes first because canRun reads the access state from the picture, and access may have been
    // granted or withdrawn since the last check.
    services_.host.checkWindowAccess();
    const auto window = selectedWindow(services_.picture.windows());
    const auto target = destination(services_.picture.displays());
    if (!canRun() || !window || !target)
        return;
    // Window and target are copied into the operation, so a later change of selection or a refresh
    // does not redirect a move under way.
    startWindowOperation([this, window = *window, target = *target](std::stop_token cancel) {
        return runMove(window, target, std::move(cancel));
    });
}

void MoveTest::undo() {
    const auto& last = undoSnapshot();
    // Undo depends on the snapshot alone, so it works whatever window or destination is selected
    // now.
    if (services_.status.isBusy() || !last)
        return;
    startWindowOperation([this, snapshot = *last](std::stop_token cancel) {
        return runUndo(snapshot, std::move(cancel));
    });
}

void MoveTest::startWindowOperation(TaskSlot::Operation operation) {
    // Marked busy before the start, because an operation that finishes at once ends the work
    // itself, possibly before start returns. If the slot refuses, the work is ended here and
    // operationEnded is not emitted.
    services_.status.beginWork();
    // The slot still runs only while an earlier operation winds down after it stopped being
    // busy; nothing has been touched yet, so the request simply ends here.
    if (!services_.operation.start(std::move(operation)))
        services_.status.endWork();
}

void MoveTest::finishWindowOperation() {
    // The status stops being busy before the signal goes out, so a receiver can start the next
    // operation.
    services_.status.endWork();
    Q_EMIT operationEnded();
}

// The window and Desktop are taken by value, so the coroutine owns them across its waits.
QCoro::Task<void> MoveTest::runMove(AppWindow window, Desktop destination, std::stop_token cancel) {
    auto& status = services_.status;
    status.dismissAlert();
    std::optional<WindowSnapshot> snapshot;
    std::optional<CaughtFailure> failure;
    try {
        // Taken before anything moves. If this throws, the snapshot stays empty, there is nothing
        // to roll back, and the undo of an earlier move is kept.
        snapshot = services_.engine.snapshot(window);
        setUndoSnapshot(snapshot);
        status.say("Moving " + window.appName + "…");
        auto moving = services_.engine.move(*snapshot, destination, std::nullopt,
                                            WindowEngine::SizeCheck::verify, cancel);
        const auto confirmation = co_await std::move(moving);
        // Reached only when the awaited move did not throw, so failed and cancelled moves are not
        // counted.
        countCompletedMove();
        status.add(window.appName + " → Desktop " + std::to_string(destination.index), confirmation,
                   true);
        status.say("Window moved. Undo is available.");
    } catch (...) {
        // Only recorded here, since C++ does not allow co_await inside a catch block; the
        // roll-back is awaited further down.
        failure = CaughtFailure::current();
    }
    if (failure) {
        const auto text = failure->isCancellation() ? std::string("Move cancelled.")
                                                    : failure->description(moveFailureFallback);
        status.alert(text);
        status.add("Move incomplete", text, false);
        // A failed or cancelled move may have stopped halfway, so the window is put back whenever
        // there is a snapshot.
        if (snapshot) {
            auto rollingBack = rollBackMove(*snapshot);
            co_await std::move(rollingBack);
        }
        status.say("Check the activity log.");
    }
    // Runs after success and failure alike, and after the roll-back, so no other move can begin
    // while the window is still on its way back.
    finishWindowOperation();
}

QCoro::Task<void> MoveTest::rollBackMove(WindowSnapshot snapshot) {
    // The roll-back is not part of the cancelled move: it gets a token of its own that is never
    // cancelled, and the move waits for it before it stops being busy.
    const auto returning = [this, snapshot](std::stop_token token) {
        return services_.engine.putBack(snapshot, std::move(token));
    };
    auto rollback = runShieldedCatching(returning);
    const auto failure = co_await std::move(rollback);
    // No failure means the window is back, so the snapshot is dropped and undo has nothing left to
    // do.
    if (!failure) {
        services_.status.add("Original location restored", "The interrupted move was rolled back.",
                             true);
        setUndoSnapshot(std::nullopt);
    } else {
        // The snapshot stays, so that "Undo last move" can try again.
        services_.status.add("Return needs attention", failure->description(moveFailureFallback),
                             false);
    }
}

QCoro::Task<void> MoveTest::runUndo(WindowSnapshot snapshot, std::stop_token cancel) {
    std::optional<CaughtFailure> failure;
    try {
        auto returning = services_.engine.putBack(snapshot, std::move(cancel));
        co_await std::move(returning);
    } catch (...) {
        failure = CaughtFailure::current();
    }
    // As after a roll-back, success drops the snapshot. A failure keeps it, so the undo can be
    // tried again, and is reported both as an alert and in the activity log.
    if (!failure) {
        setUndoSnapshot(std::nullopt);
        services_.status.add("Move undone", "Original location verified.", true);
        services_.status.say("Back where you started.");
    } else {
        const auto text = failure->description(moveFailureFallback);
        services_.status.alert(text);
        services_.status.add("Undo incomplete", text, false);
    }
    finishWindowOperation();
}

} // namespace wynfold
