// The outcome of one restore run: counters per kind of outcome, the Desktops created and
// cleaned up, what stopped the preparation, and one line per saved window. Every text that
// reports a restore is derived from it.
#pragma once

#include "WynfoldCore/Planning/DesktopCleanupResult.h"
#include "WynfoldCore/Results/RestoreResultCategory.h"
#include "WynfoldCore/Results/RestoreWindowResult.h"
#include "WynfoldCore/Setups/SavedAssignment.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wynfold {

// A run starts with `RestoreResult{.name = …, .total = …}`. The restore pipeline moves the
// counters itself as windows end; `record` and `finishDetails`
// only write lines, and only `withdrawSuccess` lowers a counter.
struct RestoreResult {
    std::string name; // the setup's name
    std::int64_t total =
        0; // saved windows the restore accounts for: the setup's count at the start
    std::int64_t restored = 0;            // moved to their saved place and confirmed
    std::int64_t unchanged = 0;           // found already in place
    std::int64_t skipped = 0;             // unavailable or left out; includes `skippedByChoice`
    std::int64_t skippedByChoice = 0;     // left out by the user in the restore review
    std::int64_t skippedByPreference = 0; // of closed apps kept closed; not part of `skipped`
    std::int64_t failed = 0;              // tried and not restored
    bool cancelled = false;               // the user stopped the restore
    std::int64_t createdDesktops = 0;     // Desktops created for this restore
    DesktopCleanupResult desktopCleanup;  // outcome of removing extra Desktops afterwards
    std::optional<std::string> preparationError; // the message of the error that ended it
    // At most one line per saved window, in the order they were recorded.
    std::vector<RestoreWindowResult> windows;

    // The count a result view shows under the category.
    std::int64_t count(RestoreResultCategory category) const;

    // Replaces any line of the saved window with a new one at the end. `sourceID` keys the
    // line when the assignment is a prepared copy carrying the live window's number, so that
    // lines stay keyed by the saved window's number.
    void record(const SavedAssignment& assignment, RestoreResultCategory category,
                std::string reason, std::optional<std::uint32_t> sourceID = std::nullopt);

    // Takes back a success when its window has to be restored again or fails its final check:
    // lowers its counter and removes its line. Lines of other categories stay as they are.
    void withdrawSuccess(std::uint32_t id);

    // Gives every saved window still without a line a "not attempted" line saying why. The
    // counters stay: `pending` already counts these windows.
    void finishDetails(const std::vector<SavedAssignment>& assignments);

    // Saved windows of which nothing is known yet.
    std::int64_t pending() const;
    // Something the user should look at: an error, a window not restored, open work, or a
    // cleanup that failed or could not verify a Desktop.
    bool needsAttention() const;
    bool isComplete() const;
    // Whether extra Desktops may be removed: only after a full, successful restore. Asked
    // before the cleanup runs.
    bool canCleanUpDesktops() const;

    std::string title() const;
    // The counts and what stopped the run, joined with " · ". Where the categories show as
    // links, the Desktops created, removed or kept are on the restore's details page.
    std::string summary() const;

    bool operator==(const RestoreResult&) const = default;

private:
    bool hasOpenWork() const;
};

} // namespace wynfold
