// The move test of the Windows section as the views see it: the window and the destination
// Desktop chosen, how many windows moved this session, and where the last moved window was, so
// that "Undo last move" can put it back. The model runs the moves and keeps this up to date; the
// choices are checked against the picture of the desktop they are given.
#pragma once

#include "WynfoldCore/Engine/AppWindow.h"
#include "WynfoldCore/Engine/Display.h"
#include "WynfoldCore/Engine/WindowSnapshot.h"

#include <QObject>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace wynfold {

class MoveTest final : public QObject {
    Q_OBJECT
    Q_PROPERTY(std::optional<std::uint32_t> selectedWindowID READ selectedWindowID WRITE
                   setSelectedWindowID NOTIFY selectedWindowIDChanged)
    Q_PROPERTY(std::optional<std::uint64_t> destinationID READ destinationID WRITE setDestinationID
                   NOTIFY destinationIDChanged)
    Q_PROPERTY(std::int64_t completedMoves READ completedMoves NOTIFY completedMovesChanged)
    Q_PROPERTY(std::optional<wynfold::WindowSnapshot> undoSnapshot READ undoSnapshot NOTIFY
                   undoSnapshotChanged)

public:
    using QObject::QObject;

    std::optional<std::uint32_t> selectedWindowID() const { return selectedWindowID_; }
    void setSelectedWindowID(std::optional<std::uint32_t> value);
    std::optional<std::uint64_t> destinationID() const { return destinationID_; }
    void setDestinationID(std::optional<std::uint64_t> value);
    // Moves of the move test and of restores this session.
    std::int64_t completedMoves() const { return completedMoves_; }
    void countCompletedMove();
    // Where the last moved window was; absent once it is back or a restore started.
    const std::optional<WindowSnapshot>& undoSnapshot() const { return undoSnapshot_; }
    void setUndoSnapshot(std::optional<WindowSnapshot> value);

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

Q_SIGNALS:
    // Each fires when its value differs from the old one.
    void selectedWindowIDChanged();
    void destinationIDChanged();
    void completedMovesChanged();
    void undoSnapshotChanged();

private:
    std::optional<std::uint32_t> selectedWindowID_;
    std::optional<std::uint64_t> destinationID_;
    std::int64_t completedMoves_ = 0;
    std::optional<WindowSnapshot> undoSnapshot_;
};

} // namespace wynfold
