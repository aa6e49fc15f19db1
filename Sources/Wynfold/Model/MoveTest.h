// The move test of the Windows section: one chosen window goes to another Desktop and can be put
// back with "Undo last move". It keeps the window and the destination chosen (checked against the
// picture of the desktop it reads), how many windows moved this session, and where the last moved
// window was. A move that fails or is cancelled halfway is rolled back at once, and that roll-back
// runs to its end even when the move was cancelled.
#pragma once

#include "Wynfold/Model/MoveTestHost.h"
#include "Wynfold/Runtime/Observed.h"
#include "Wynfold/Runtime/TaskSlot.h"
#include "WynfoldCore/Engine/AppWindow.h"
#include "WynfoldCore/Engine/Display.h"
#include "WynfoldCore/Engine/WindowSnapshot.h"

#include <QObject>
#include <cstdint>
#include <optional>
#include <qcoro/qcorotask.h>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace wynfold {

class DesktopPicture;
class WindowEngine;
class WorkStatus;

class MoveTest final : public QObject {
    Q_OBJECT
    Q_PROPERTY(std::optional<std::uint32_t> selectedWindowID READ selectedWindowID NOTIFY
                   selectedWindowIDChanged)
    Q_PROPERTY(std::optional<std::uint64_t> destinationID READ destinationID WRITE setDestinationID
                   NOTIFY destinationIDChanged)
    Q_PROPERTY(std::int64_t completedMoves READ completedMoves NOTIFY completedMovesChanged)
    Q_PROPERTY(std::optional<wynfold::WindowSnapshot> undoSnapshot READ undoSnapshot NOTIFY
                   undoSnapshotChanged)

public:
    // What the move test works over: the engine that moves, the picture it chooses from, the
    // app's one slot for a running operation, the status and activity log it reports to, and
    // the rest of the app.
    struct Services {
        WindowEngine& engine;
        const DesktopPicture& picture;
        TaskSlot& operation;
        WorkStatus& status;
        MoveTestHost& host;
    };
    explicit MoveTest(Services services, QObject* parent = nullptr);

    std::optional<std::uint32_t> selectedWindowID() const { return selectedWindowID_.value(); }
    std::optional<std::uint64_t> destinationID() const { return destinationID_.value(); }
    // The user picks the destination Desktop.
    void setDestinationID(std::optional<std::uint64_t> value);
    // Moves of the move test and of restores this session.
    std::int64_t completedMoves() const { return completedMoves_.value(); }
    void countCompletedMove();
    // Where the last moved window was; absent once it is back or a restore started.
    const std::optional<WindowSnapshot>& undoSnapshot() const { return undoSnapshot_.value(); }
    // A restore started: what it moves is not the move test's to put back.
    void forgetLastMove();

    // The chosen window, while `windows` still lists it.
    std::optional<AppWindow> selectedWindow(const std::vector<AppWindow>& windows) const;
    // The chosen Desktop, while a screen of `displays` has it.
    std::optional<Desktop> destination(const std::vector<Display>& displays) const;
    // Chooses the window, and another destination when it would be the window's own Desktop.
    void select(const AppWindow& window, const std::vector<Display>& displays);
    // After a new picture: a window that is gone gives way to the window of `preferredBundleID`,
    // else the first window; a destination no screen has gives way to the first Desktop other
    // than the chosen window's.
    void settle(const std::vector<AppWindow>& windows, const std::vector<Display>& displays,
                std::string_view preferredBundleID);

    // A move can start: nothing runs, a window and a destination other than its one Desktop are
    // chosen, and window access and Desktop movement are there.
    bool canRun() const;
    // Moves the chosen window to the chosen Desktop and keeps where it was, so that `undo` can
    // put it back; a failed or cancelled move is rolled back.
    void moveSelected();
    // Puts the window of the last move back where it was.
    void undo();

Q_SIGNALS:
    // Each fires when its value differs from the old one.
    void selectedWindowIDChanged();
    void destinationIDChanged();
    void completedMovesChanged();
    void undoSnapshotChanged();
    // Every move and undo ended, however it ended, and the app is no longer busy: the model
    // reads the desktop again and writes the report.
    void operationEnded();

private:
    void setSelectedWindowID(std::optional<std::uint32_t> value);
    void setUndoSnapshot(std::optional<WindowSnapshot> value);

    // Starts a move or an undo in the operation slot, busy until it ends.
    void startWindowOperation(TaskSlot::Operation operation);
    // The end of every move and undo: no longer busy, then what follows an operation.
    void finishWindowOperation();
    QCoro::Task<void> runMove(AppWindow window, Desktop destination, std::stop_token cancel);
    // Puts the window of a failed or stopped move back, to its end even when the move was
    // stopped; the snapshot stays for "Undo last move" when that fails.
    QCoro::Task<void> rollBackMove(WindowSnapshot snapshot);
    QCoro::Task<void> runUndo(WindowSnapshot snapshot, std::stop_token cancel);

    Services services_;
    Observed<std::optional<std::uint32_t>> selectedWindowID_{*this,
                                                             &MoveTest::selectedWindowIDChanged};
    Observed<std::optional<std::uint64_t>> destinationID_{*this, &MoveTest::destinationIDChanged};
    Observed<std::int64_t> completedMoves_{*this, &MoveTest::completedMovesChanged};
    Observed<std::optional<WindowSnapshot>> undoSnapshot_{*this, &MoveTest::undoSnapshotChanged};
};

} // namespace wynfold
