/*
 * Checks a run's successes again and prepares new attempts for windows that were lost.
 * `revalidateSuccesses` takes vanished windows out of the successes and either puts their numbers
 * in `needsRematch` or records them as incomplete; `replacementEntries` then looks for live
 * windows for those numbers. Both read `destinations`, which has to hold a window's prepared entry
 * before either can record or re-create it.
 */
#include "Wynfold/RestoreRun/RestoreSession.h"

#include "WynfoldCore/Engine/WynfoldError.h"
#include "WynfoldCore/Text/PlainTextOrder.h"

#include <algorithm>

namespace wynfold {
namespace {

const char* const keptReplacing = "The app kept replacing its window during restore. Wait for "
                                  "it to finish opening, then try Restore again.";

// Only these two kinds cost a window its success; any other failure leaves it standing, marked
// unverified.
bool isGone(const WynfoldError& error) {
    return error.kind() == WynfoldError::Kind::orderedOut ||
           error.kind() == WynfoldError::Kind::windowGone;
}

} // namespace

RestoreSession::RestoreSession(const SavedSetup& setup, std::vector<std::string> screenIDs,
                               std::optional<std::string> desktopSessionID)
    : result{.name = setup.name, .total = static_cast<std::int64_t>(setup.assignments.size())}
    , screenIDs_(std::move(screenIDs))
    , desktopSessionID_(std::move(desktopSessionID)) {
    std::ranges::sort(screenIDs_, PlainTextLess());
}

void RestoreSession::revalidateSuccesses(const std::function<void(const AppWindow&)>& check) {
    // The walk removes entries as it goes, so it runs over a copy of the keys and passes over a
    // key that is gone by its turn.
    std::vector<std::uint32_t> numbers;
    for (const auto& entry : successfulWindows)
        numbers.push_back(entry.first);
    for (const auto number : numbers) {
        const auto found = successfulWindows.find(number);
        if (found == successfulWindows.end())
            continue;
        // A copy, because the map entry is erased below while the identity is still needed to
        // release the claim.
        const AppWindow window = found->second;
        try {
            check(window);
            // Clears the mark that an earlier failed check may have left.
            unverifiedSuccesses.erase(number);
        } catch (const WynfoldError& error) {
            if (!isGone(error)) {
                unverifiedSuccesses.insert(number);
                continue;
            }
            // The result, the map and the unverified set give up the success together, before the
            // window is either queued again or counted as failed.
            result.withdrawSuccess(number);
            successfulWindows.erase(number);
            unverifiedSuccesses.erase(number);
            // When the queue refuses the release, no new match is sought and the window falls
            // through to the incomplete line.
            if (queue.releaseCompletedWindow(number, window.restoreIdentity())) {
                needsRematch.insert(number);
                continue;
            }
            const auto destination = destinations.find(number);
            if (destination == destinations.end())
                continue;
            result.failed += 1;
            result.record(destination->second.assignment, RestoreResultCategory::incomplete,
                          keptReplacing, number);
        } catch (...) {
            // Not listed again yet, or the system could not tell: the success stands for now,
            // and the final verification decides.
            unverifiedSuccesses.insert(number);
        }
    }
}

std::vector<PreparedRestoreAssignment>
RestoreSession::replacementEntries(const SavedSetup& setup, const std::vector<AppWindow>& windows,
                                   const CommandLineMatch& commandLines) const {
    // The saved entries match with the identity that the run learnt for their window.
    auto assignments = setup.assignments;
    // Only the copy changes. An entry without a destination keeps the identity it was saved with.
    for (auto& assignment : assignments) {
        const auto destination = destinations.find(assignment.id);
        if (destination != destinations.end())
            assignment.windowIdentity = destination->second.assignment.windowIdentity;
    }
    std::vector<RestoreWindow> identities;
    for (const auto& window : windows)
        identities.push_back(window.restoreIdentity());
    // The plan is made over all saved entries; the loop below takes from it only the numbers in
    // `needsRematch`.
    const auto plan = queue.matches(assignments, identities, {}, {}, commandLines);

    std::vector<PreparedRestoreAssignment> entries;
    for (const auto number : needsRematch) {
        const auto destination = destinations.find(number);
        const auto match = plan.matches.find(number);
        // A number passed over stays in `needsRematch`, so a later call with newer windows can
        // still find its match.
        if (destination == destinations.end() || match == plan.matches.end())
            continue;
        const auto live = std::ranges::find(windows, match->second, &AppWindow::id);
        if (live == windows.end())
            continue;
        // If saved window 3 now matches live window 57, the entry has `sourceID` 3 and
        // `assignment.id` 57, with the process and launch date of 57 and everything else as
        // prepared for 3.
        auto assignment = destination->second.assignment;
        assignment.id = live->id;
        assignment.pid = live->pid;
        assignment.launchDate = live->launchDate;
        entries.push_back(PreparedRestoreAssignment{.sourceID = number, .assignment = assignment});
    }
    return entries;
}

} // namespace wynfold
