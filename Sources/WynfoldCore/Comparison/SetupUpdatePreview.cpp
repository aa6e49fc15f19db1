#include "WynfoldCore/Comparison/SetupUpdatePreview.h"

#include "WynfoldCore/Comparison/CompletePairing.h"
#include "WynfoldCore/Comparison/WindowLayoutDifference.h"
#include "WynfoldCore/Text/CountedNoun.h"
#include "WynfoldCore/Text/MiddleDotJoining.h"

#include <algorithm>
#include <functional>
#include <set>
#include <unordered_map>

namespace wynfold {

namespace {

using Windows = std::vector<SavedAssignment>;
using WindowsEqual = std::function<bool(const SavedAssignment&, const SavedAssignment&)>;

// True when each window of `a` can be paired with its own window of `b` that is equal to it.
bool sameCollection(const Windows& a, const Windows& b, const WindowsEqual& equal) {
    if (a.size() != b.size())
        return false;
    std::vector<std::vector<std::size_t>> candidates(a.size());
    for (std::size_t row = 0; row < a.size(); ++row)
        for (std::size_t index = 0; index < b.size(); ++index)
            if (equal(a[row], b[index]))
                candidates[row].push_back(index);
    return completePairingExists(candidates, b.size());
}

// The windows of each app id in list order, with the ids in order of first occurrence.
struct WindowsByApp {
    std::vector<std::string> ids;
    std::unordered_map<std::string, Windows> windows;

    void add(const SavedAssignment& assignment) {
        auto [position, isNew] = windows.try_emplace(assignment.bundleID);
        if (isNew)
            ids.push_back(assignment.bundleID);
        position->second.push_back(assignment);
    }

    // The app's windows; `none` when it has none here.
    const Windows& of(const std::string& id, const Windows& none) const {
        const auto found = windows.find(id);
        return found == windows.end() ? none : found->second;
    }
};

// Windows that keep their identity are compared with their own earlier selves; what is left on
// both sides can only be compared as a whole.
std::set<WindowLayoutDifference> layoutDifferences(const Windows& saved, const Windows& captured) {
    std::set<WindowLayoutDifference> kinds;
    Windows savedLeft = saved;
    Windows capturedLeft = captured;
    for (const auto& window : saved) {
        const auto same =
            std::find_if(capturedLeft.begin(), capturedLeft.end(),
                         [&](const auto& other) { return sameWindow(window, other); });
        if (same == capturedLeft.end())
            continue;
        for (auto kind : differences(window, *same))
            kinds.insert(kind);
        capturedLeft.erase(same);
        std::erase_if(savedLeft, [&](const auto& other) { return other.id == window.id; });
    }

    // Windows that changed number are compared as a whole. When they pair up kind by kind but
    // not in all kinds at once, they were shuffled among themselves.
    if (savedLeft.size() != capturedLeft.size())
        return kinds;
    const bool unchanged =
        sameCollection(savedLeft, capturedLeft,
                       [](const auto& a, const auto& b) { return differences(a, b).empty(); });
    if (unchanged)
        return kinds;
    for (auto kind : comparableWindowLayoutDifferences)
        if (!sameCollection(savedLeft, capturedLeft,
                            [kind](const auto& a, const auto& b) { return sameIn(kind, a, b); }))
            kinds.insert(kind);
    if (kinds.empty())
        kinds.insert(WindowLayoutDifference::arrangement);
    return kinds;
}

std::optional<SetupUpdatePreview::AppChange> appChange(const std::string& id, const Windows& saved,
                                                       const Windows& captured) {
    const auto kinds = layoutDifferences(saved, captured);
    const auto savedCount = static_cast<std::int64_t>(saved.size());
    const auto capturedCount = static_cast<std::int64_t>(captured.size());
    const std::int64_t added = std::max<std::int64_t>(0, capturedCount - savedCount);
    const std::int64_t removed = std::max<std::int64_t>(0, savedCount - capturedCount);
    if (added == 0 && removed == 0 && kinds.empty())
        return std::nullopt;

    SetupUpdatePreview::AppChange change{
        .id = id,
        .name = captured.empty() ? saved.front().appName : captured.front().appName,
        .added = added,
        .removed = removed,
    };
    // The set is ordered by the kinds' fixed order.
    for (auto kind : kinds)
        change.layoutChanges.emplace_back(text(kind));
    return change;
}

} // namespace

SetupUpdatePreview SetupUpdatePreview::make(const SavedSetup& saved, const SetupCapture& capture,
                                            const LocalizedStandardOrder& nameOrder) {
    WindowsByApp savedByApp;
    WindowsByApp capturedByApp;
    for (const auto& assignment : saved.assignments)
        savedByApp.add(assignment);
    for (const auto& assignment : capture.assignments)
        capturedByApp.add(assignment);
    std::vector<std::string> appIDs = savedByApp.ids;
    for (const auto& id : capturedByApp.ids)
        if (!savedByApp.windows.contains(id))
            appIDs.push_back(id);

    SetupUpdatePreview preview{
        .windowCount = static_cast<std::int64_t>(capture.assignments.size()),
        .omittedApps = capture.omittedApps,
    };
    const Windows none;
    for (const auto& id : appIDs)
        if (auto change = appChange(id, savedByApp.of(id, none), capturedByApp.of(id, none)))
            preview.apps.push_back(std::move(*change));
    std::stable_sort(preview.apps.begin(), preview.apps.end(),
                     [&](const AppChange& left, const AppChange& right) {
                         return nameOrder(left.name, right.name);
                     });
    return preview;
}

std::string SetupUpdatePreview::summary() const {
    if (apps.empty())
        return "The window layout matches this setup.";
    return counted(static_cast<std::int64_t>(apps.size()), "app", "apps") + " will be updated";
}

std::string SetupUpdatePreview::AppChange::details() const {
    std::vector<std::string> parts;
    if (added >= 1)
        parts.push_back(counted(added, "window", "windows") + " added");
    if (removed >= 1)
        parts.push_back(counted(removed, "window", "windows") + " removed");
    parts.insert(parts.end(), layoutChanges.begin(), layoutChanges.end());
    return joinedWithMiddleDots(parts);
}

} // namespace wynfold
