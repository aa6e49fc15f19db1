// The bookkeeping of one restore run, keyed by saved window number: which live window each saved
// window claimed, its retry schedule, when it was completed, and how often its claim was given
// up. Every operation takes the time from the caller, so one clock drives the whole run.
#pragma once

#include "WynfoldCore/Foundation/Date.h"
#include "WynfoldCore/Matching/WindowMatchPlan.h"
#include "WynfoldCore/Restore/RestoreRetry.h"
#include "WynfoldCore/Setups/RestoreWindow.h"
#include "WynfoldCore/Setups/SavedAssignment.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace wynfold {

class IncrementalRestore {
public:
    // A saved window may give up its claim this often in one run, so that an app that keeps
    // replacing its window cannot hold the restore forever.
    static constexpr int maximumReplacements = 2;

    // The live window each saved window has claimed.
    const std::map<std::uint32_t, RestoreWindow>& attempted() const { return attempted_; }
    // When each saved window was completed.
    const std::map<std::uint32_t, Date>& completed() const { return completed_; }
    // Saved windows waiting for their next attempt.
    const std::set<std::uint32_t>& pendingRetries() const { return pendingRetries_; }

    // The live windows that no saved window has claimed, in the given order.
    std::vector<RestoreWindow> remainingWindows(const std::vector<RestoreWindow>& windows) const;
    // The match plan over what is still open: claimed saved windows are left out and claimed
    // live windows are not offered again, nor a live window that `commandLines` keeps from a
    // saved window.
    WindowMatchPlan matches(const std::vector<SavedAssignment>& assignments,
                            const std::vector<RestoreWindow>& windows,
                            const std::map<std::uint32_t, std::uint32_t>& choices,
                            const std::set<std::uint32_t>& skipped,
                            const CommandLineMatch& commandLines = {}) const;

    // Claims `window` for the saved window and starts its first attempt at `now`. Refused when
    // the saved window already holds a claim or another saved window holds this live window.
    bool claim(std::uint32_t id, const RestoreWindow& window, Date now);
    // After a failed attempt at `failedAt`, schedules the next one. Refused after the last
    // attempt: the saved window is then given up.
    bool deferRetry(std::uint32_t id, Date failedAt);
    // Waiting saved windows whose next attempt is due at `now`, ascending.
    std::vector<std::uint32_t> dueRetries(Date now) const;
    // Starts the next attempt when it is due and `window` is still the claimed one (not a
    // relaunched app's window with the same number).
    bool beginRetry(std::uint32_t id, const RestoreWindow& window, Date now);
    // The saved window is in place. Its claim stays, so that it is not matched again.
    void complete(std::uint32_t id, Date at);
    // Gives the saved window up for this run; its claim stays.
    void finish(std::uint32_t id);
    // Whether a window of one of these apps was completed less than `quietPeriod` seconds before
    // `now`, or after it, so that the app may still be moving it.
    bool hasSettlingCompletions(const std::set<std::string>& bundleIDs, Date now,
                                double quietPeriod) const;
    // Frees the claim of a saved window whose claimed window disappeared before it was completed.
    bool releaseMissingWindow(std::uint32_t id, const RestoreWindow& window);
    // Frees the claim of a completed saved window whose window the app replaced.
    bool releaseCompletedWindow(std::uint32_t id, const RestoreWindow& window);

private:
    // Some saved window holds this live window, whatever its title has become since.
    bool isClaimed(const RestoreWindow& window) const;
    bool holdsClaim(std::uint32_t id, const RestoreWindow& window) const;
    bool release(std::uint32_t id, const RestoreWindow& window);

    std::map<std::uint32_t, RestoreWindow> attempted_;
    std::map<std::uint32_t, RestoreRetry> retries_;
    std::map<std::uint32_t, int> replacements_;
    std::map<std::uint32_t, Date> completed_;
    std::set<std::uint32_t> pendingRetries_;
};

} // namespace wynfold
