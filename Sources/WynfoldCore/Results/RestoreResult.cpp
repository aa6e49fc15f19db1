/*
 * Keeps the lines of a restore's result and derives its counts, verdicts and texts from the
 * counters. Lines and counters are separate state: record and finishDetails change only lines,
 * while withdrawSuccess changes both together. The verdicts build on hasOpenWork, which treats a
 * window as settled only when it was restored, already in place or left closed by preference. The
 * title and summary read the counters and errors, not the lines, so a missing line does not alter
 * them.
 */
#include "WynfoldCore/Results/RestoreResult.h"

#include "WynfoldCore/Text/MiddleDotJoining.h"

#include <algorithm>
#include <set>

namespace wynfold {

namespace {

// "1 Desktop created" but "2 Desktops created": only the Desktop parts of the summary have a
// singular form.
std::string counted(std::int64_t count, const char* singular, const char* plural) {
    // The singular is the whole phrase, while the plural is a tail that starts with a space and
    // follows the number; a count of 0 would take the plural.
    return count == 1 ? singular : std::to_string(count) + plural;
}

} // namespace

std::int64_t RestoreResult::count(RestoreResultCategory category) const {
    switch (category) {
    case RestoreResultCategory::restored:
        return restored;
    case RestoreResultCategory::alreadyInPlace:
        return unchanged;
    case RestoreResultCategory::unavailable:
        // Windows left out by choice are also in skipped, so they are taken off here to avoid
        // showing them twice: 5 skipped with 2 by choice gives 3 unavailable and 2 left out.
        return std::max<std::int64_t>(0, skipped - skippedByChoice);
    case RestoreResultCategory::leftOut:
        return skippedByChoice;
    case RestoreResultCategory::leftClosed:
        return skippedByPreference;
    case RestoreResultCategory::incomplete:
        return failed;
    case RestoreResultCategory::notAttempted:
        return pending();
    }
    return 0;
}

void RestoreResult::record(const SavedAssignment& assignment, RestoreResultCategory category,
                           std::string reason, std::optional<std::uint32_t> sourceID) {
    const std::uint32_t key = sourceID.value_or(assignment.id);
    // Erasing before appending keeps one line per key, and a window recorded again moves to the
    // end.
    std::erase_if(windows, [key](const RestoreWindowResult& line) { return line.id == key; });

    std::optional<std::string> profileName;
    if (assignment.windowIdentity && assignment.windowIdentity->browserProfile)
        profileName = assignment.windowIdentity->browserProfile->name;
    windows.push_back(RestoreWindowResult{
        .id = key,
        .bundleID = assignment.bundleID,
        .appName = assignment.appName,
        .windowTitle = assignment.windowTitle,
        .profileName = std::move(profileName),
        .category = category,
        .reason = std::move(reason),
    });
}

void RestoreResult::withdrawSuccess(std::uint32_t id) {
    const auto line = std::find_if(windows.begin(), windows.end(),
                                   [id](const RestoreWindowResult& each) { return each.id == id; });
    // Without a line there is no success to take back, so a second call for the same window lowers
    // nothing.
    if (line == windows.end())
        return;
    switch (line->category) {
    case RestoreResultCategory::restored:
        restored = std::max<std::int64_t>(0, restored - 1);
        break;
    case RestoreResultCategory::alreadyInPlace:
        unchanged = std::max<std::int64_t>(0, unchanged - 1);
        break;
    default:
        return;
    }
    // Erased only after the switch, since removing elements would invalidate the iterator that the
    // category is read through.
    std::erase_if(windows, [id](const RestoreWindowResult& each) { return each.id == id; });
}

void RestoreResult::finishDetails(const std::vector<SavedAssignment>& assignments) {
    std::string reason = "Restore ended before this window could be checked. Try Restore again.";
    // A stop takes precedence over a preparation error when both are set.
    if (cancelled)
        reason = "Restore was stopped before this window was checked.";
    else if (preparationError)
        reason = *preparationError;

    std::set<std::uint32_t> recorded;
    for (const auto& line : windows)
        recorded.insert(line.id);
    // No sourceID is passed, so these assignments must carry the saved windows' own numbers;
    // prepared copies would miss their existing lines and gain second ones.
    for (const auto& assignment : assignments)
        if (!recorded.contains(assignment.id))
            record(assignment, RestoreResultCategory::notAttempted, reason);
}

std::int64_t RestoreResult::pending() const {
    // Leaves out skippedByChoice because skipped already contains it. With total 10, restored 4,
    // unchanged 2, skipped 2, skippedByPreference 1 and failed 0, one window is pending.
    return std::max<std::int64_t>(0, total - restored - unchanged - skipped - skippedByPreference -
                                         failed);
}

bool RestoreResult::hasOpenWork() const {
    // Unlike pending, this still counts skipped and failed windows as open: with total 5, restored
    // 3, skipped 1 and failed 1, pending is 0 but 2 windows are open.
    return total - restored - unchanged - skippedByPreference > 0;
}

bool RestoreResult::needsAttention() const {
    return preparationError || skipped != 0 || failed != 0 || hasOpenWork() ||
           desktopCleanup.error || desktopCleanup.unverified != 0;
}

bool RestoreResult::isComplete() const {
    return !cancelled && !needsAttention();
}

bool RestoreResult::canCleanUpDesktops() const {
    // The last condition refuses a run in which no window was placed, such as an empty setup or
    // one whose apps were all left closed; those have no open work either.
    return !cancelled && !preparationError && skipped == 0 && failed == 0 && !hasOpenWork() &&
           restored + unchanged > 0;
}

std::string RestoreResult::title() const {
    if (cancelled)
        return "Restore stopped";
    if (needsAttention())
        return name + " needs attention";
    // Without the lower bound, an empty setup would match here as 0 equals 0; it gets the "is in
    // place" title instead.
    if (total >= 1 && skippedByPreference == total)
        return "No open apps to restore";
    if (skippedByPreference >= 1)
        return name + " restored for open apps";
    return name + " is in place";
}

std::string RestoreResult::summary() const {
    // These two counts are listed even at 0, so the summary is never empty; the later parts appear
    // only when they have something to tell.
    std::vector<std::string> parts{
        std::to_string(restored) + " restored",
        std::to_string(unchanged) + " already in place",
    };
    if (createdDesktops > 0)
        parts.push_back(counted(createdDesktops, "1 Desktop created", " Desktops created"));
    if (desktopCleanup.removed > 0)
        parts.push_back(
            counted(desktopCleanup.removed, "1 extra Desktop removed", " extra Desktops removed"));
    if (desktopCleanup.occupied > 0)
        parts.push_back(counted(desktopCleanup.occupied,
                                "1 extra Desktop kept (windows still open)",
                                " extra Desktops kept (windows still open)"));
    if (desktopCleanup.unverified > 0)
        parts.push_back(counted(desktopCleanup.unverified,
                                "1 extra Desktop kept (couldn’t verify it was empty)",
                                " extra Desktops kept (couldn’t verify they were empty)"));
    if (desktopCleanup.error)
        parts.push_back(*desktopCleanup.error);
    // The comparison guarantees a positive difference, so the number needs no clamp as it does in
    // count.
    if (skipped > skippedByChoice)
        parts.push_back(std::to_string(skipped - skippedByChoice) + " unavailable");
    if (skippedByChoice > 0)
        parts.push_back(std::to_string(skippedByChoice) + " left out");
    if (skippedByPreference > 0)
        parts.push_back(std::to_string(skippedByPreference) + " skipped (apps left closed)");
    if (failed > 0)
        parts.push_back(std::to_string(failed) + " incomplete");
    if (pending() > 0)
        parts.push_back(std::to_string(pending()) + " not attempted");
    if (preparationError)
        parts.push_back(*preparationError);
    return joinedWithMiddleDots(parts);
}

} // namespace wynfold
