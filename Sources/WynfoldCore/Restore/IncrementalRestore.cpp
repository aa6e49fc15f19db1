/*
 * Tracks which live window each saved window has taken during a restore, and how its attempts
 * went. `matches` plans only for what is unclaimed; `claim` then takes a pair and starts its first
 * attempt, which ends in `complete`, in `finish`, or in `deferRetry`, after which `dueRetries` and
 * `beginRetry` lead to the next one. `attempted_` holds the claims, and the retry and completion
 * records use the same saved window numbers, so a release has to clear them together.
 */
#include "WynfoldCore/Restore/IncrementalRestore.h"

#include <algorithm>
#include <iterator>

namespace wynfold {

std::vector<RestoreWindow>
IncrementalRestore::remainingWindows(const std::vector<RestoreWindow>& windows) const {
    std::vector<RestoreWindow> remaining;
    std::copy_if(windows.begin(), windows.end(), std::back_inserter(remaining),
                 [&](const RestoreWindow& window) { return !isClaimed(window); });
    return remaining;
}

WindowMatchPlan IncrementalRestore::matches(const std::vector<SavedAssignment>& assignments,
                                            const std::vector<RestoreWindow>& windows,
                                            const std::map<std::uint32_t, std::uint32_t>& choices,
                                            const std::set<std::uint32_t>& skipped,
                                            const CommandLineMatch& commandLines) const {
    // Claims are taken out on both sides, their saved windows here and their live windows through
    // `remainingWindows`, so the plan cannot hand out either again.
    auto settled = skipped;
    for (const auto& [id, window] : attempted_)
        settled.insert(id);
    return WindowMatchPlan::make(assignments, remainingWindows(windows), choices, settled,
                                 commandLines);
}

bool IncrementalRestore::claim(std::uint32_t id, const RestoreWindow& window, Date now) {
    if (attempted_.contains(id) || isClaimed(window))
        return false;
    attempted_.insert_or_assign(id, window);
    RestoreRetry retry;
    retry.begin(now);
    retries_.insert_or_assign(id, retry);
    return true;
}

bool IncrementalRestore::deferRetry(std::uint32_t id, Date failedAt) {
    const auto found = retries_.find(id);
    // An exhausted retry stays in `retries_`, so its claim can still be released as missing.
    if (found == retries_.end() || found->second.isExhausted())
        return false;
    found->second.backOff(failedAt);
    pendingRetries_.insert(id);
    return true;
}

std::vector<std::uint32_t> IncrementalRestore::dueRetries(Date now) const {
    std::vector<std::uint32_t> due;
    for (const auto id : pendingRetries_) {
        const auto found = retries_.find(id);
        if (found != retries_.end() && found->second.isDue(now))
            due.push_back(id);
    }
    return due;
}

bool IncrementalRestore::beginRetry(std::uint32_t id, const RestoreWindow& window, Date now) {
    const auto found = retries_.find(id);
    if (!pendingRetries_.contains(id) || !holdsClaim(id, window) || found == retries_.end())
        return false;
    // When the schedule refuses, the id stays pending and `dueRetries` can offer it again.
    if (!found->second.begin(now))
        return false;
    pendingRetries_.erase(id);
    return true;
}

void IncrementalRestore::complete(std::uint32_t id, Date at) {
    if (!attempted_.contains(id))
        return;
    pendingRetries_.erase(id);
    retries_.erase(id);
    completed_.insert_or_assign(id, at);
}

// Ends the retries but keeps the claim. A saved window that never completed can then no longer be
// released, since each release method looks for an entry it does not have.
void IncrementalRestore::finish(std::uint32_t id) {
    pendingRetries_.erase(id);
    retries_.erase(id);
}

bool IncrementalRestore::hasSettlingCompletions(const std::set<std::string>& bundleIDs, Date now,
                                                double quietPeriod) const {
    // With a quiet period of 3, a completion at 10 still counts at 12 and no longer at 13.
    return std::any_of(completed_.begin(), completed_.end(), [&](const auto& entry) {
        const auto claimed = attempted_.find(entry.first);
        // A completion dated after `now` (the clock was set back) counts too: the waits that ask
        // have limits of their own.
        return claimed != attempted_.end() && bundleIDs.contains(claimed->second.bundleID) &&
               now.secondsSince(entry.second) < quietPeriod;
    });
}

// `retries_` has an entry from `claim` until `complete` or `finish`, so a restore that has ended
// is turned away here.
bool IncrementalRestore::releaseMissingWindow(std::uint32_t id, const RestoreWindow& window) {
    return retries_.contains(id) && release(id, window);
}

bool IncrementalRestore::releaseCompletedWindow(std::uint32_t id, const RestoreWindow& window) {
    return completed_.contains(id) && release(id, window);
}

bool IncrementalRestore::isClaimed(const RestoreWindow& window) const {
    return std::any_of(attempted_.begin(), attempted_.end(),
                       [&](const auto& entry) { return entry.second.hasSameIdentity(window); });
}

bool IncrementalRestore::holdsClaim(std::uint32_t id, const RestoreWindow& window) const {
    const auto found = attempted_.find(id);
    return found != attempted_.end() && found->second.hasSameIdentity(window);
}

bool IncrementalRestore::release(std::uint32_t id, const RestoreWindow& window) {
    if (!holdsClaim(id, window))
        return false;
    // The count outlives the claim and a new claim does not reset it, so it caps the releases of
    // one saved window: with a maximum of 2, a third release returns false and the claim stays.
    auto& released = replacements_[id];
    if (released >= maximumReplacements)
        return false;
    released += 1;
    attempted_.erase(id);
    completed_.erase(id);
    pendingRetries_.erase(id);
    retries_.erase(id);
    return true;
}

} // namespace wynfold
