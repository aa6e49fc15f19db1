#include "Wynfold/Model/MoveTest.h"

#include "Wynfold/Runtime/AssignAndNotify.h"

#include <algorithm>

namespace wynfold {
namespace {

// The first Desktop over every screen in order that is not `space`; any first Desktop without
// one.
std::optional<std::uint64_t> firstDesktopOtherThan(const std::vector<Display>& displays,
                                                   std::optional<std::uint64_t> space) {
    for (const auto& display : displays)
        for (const auto& desktop : display.desktops)
            if (desktop.id != space)
                return desktop.id;
    return std::nullopt;
}

std::optional<std::uint64_t> ownDesktop(const AppWindow& window) {
    if (window.spaces.empty())
        return std::nullopt;
    return window.spaces.front();
}

} // namespace

void MoveTest::setSelectedWindowID(std::optional<std::uint32_t> value) {
    assignAndNotify(*this, selectedWindowID_, value, &MoveTest::selectedWindowIDChanged);
}

void MoveTest::setDestinationID(std::optional<std::uint64_t> value) {
    assignAndNotify(*this, destinationID_, value, &MoveTest::destinationIDChanged);
}

void MoveTest::countCompletedMove() {
    ++completedMoves_;
    Q_EMIT completedMovesChanged();
}

void MoveTest::setUndoSnapshot(std::optional<WindowSnapshot> value) {
    assignAndNotify(*this, undoSnapshot_, std::move(value), &MoveTest::undoSnapshotChanged);
}

std::optional<AppWindow> MoveTest::selectedWindow(const std::vector<AppWindow>& windows) const {
    if (!selectedWindowID_)
        return std::nullopt;
    const auto found = std::ranges::find(windows, *selectedWindowID_, &AppWindow::id);
    if (found == windows.end())
        return std::nullopt;
    return *found;
}

std::optional<Desktop> MoveTest::destination(const std::vector<Display>& displays) const {
    if (!destinationID_)
        return std::nullopt;
    for (const auto& display : displays)
        for (const auto& desktop : display.desktops)
            if (desktop.id == *destinationID_)
                return desktop;
    return std::nullopt;
}

void MoveTest::select(const AppWindow& window, const std::vector<Display>& displays) {
    setSelectedWindowID(window.id);
    const auto ownSpace = ownDesktop(window);
    const bool pickAgain = ownSpace ? destinationID_ == ownSpace : !destinationID_;
    if (pickAgain)
        setDestinationID(firstDesktopOtherThan(displays, ownSpace));
}

void MoveTest::settle(const std::vector<AppWindow>& windows, const std::vector<Display>& displays,
                      std::string_view preferredBundleID) {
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
    const auto selected = selectedWindow(windows);
    setDestinationID(
        firstDesktopOtherThan(displays, selected ? ownDesktop(*selected) : std::nullopt));
}

} // namespace wynfold
