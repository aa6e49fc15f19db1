// The state of one restore run, shared by reference between every step of that run: the result
// being built, the claim and retry bookkeeping, the windows waiting for a retry or a new match,
// what each saved window was prepared for and restored to, and the screens and Desktop-service
// session seen when the run began. `runRestorePipeline` makes one per run; nothing reuses it.
//
// Every number used as a key or set member here is a saved window number (the `id` of a saved
// entry, also the `sourceID` of its prepared entry); live window numbers occur only in values.
#pragma once

#include "Wynfold/RestoreRun/RestoreTrace.h"
#include "WynfoldCore/Engine/AppWindow.h"
#include "WynfoldCore/Matching/CommandLineMatch.h"
#include "WynfoldCore/Restore/IncrementalRestore.h"
#include "WynfoldCore/Restore/PendingWindowRestore.h"
#include "WynfoldCore/Restore/PreparedRestoreAssignment.h"
#include "WynfoldCore/Results/RestoreResult.h"
#include "WynfoldCore/Setups/SavedSetup.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace wynfold {

class RestoreSession {
public:
    // Of the setup only its name and number of saved windows are used. `screenIDs`: the
    // connected screens' display ids, in any order; `desktopSessionID`: the window engine's
    // Desktop-service session now.
    RestoreSession(const SavedSetup& setup, std::vector<std::string> screenIDs,
                   std::optional<std::string> desktopSessionID);
    RestoreSession(const RestoreSession&) = delete;
    RestoreSession& operator=(const RestoreSession&) = delete;

    // The outcome being built. Its `preparationError` is also the run's stop reason: once set
    // (the screens or the Desktop service changed, or a saved Desktop is gone), every later
    // loop of the run stops.
    RestoreResult result;
    // Claims, retries, replacements and completions.
    IncrementalRestore queue;
    // Windows whose restore failed in a way a later try may cure.
    std::map<std::uint32_t, PendingWindowRestore> pending;
    // Windows whose change while opening the activity log already mentioned.
    std::set<std::uint32_t> changedCandidates;
    // Windows whose live window disappeared or was replaced and must be matched again.
    std::set<std::uint32_t> needsRematch;
    // The prepared entry of every window the move loop took up; later entries replace earlier.
    std::map<std::uint32_t, PreparedRestoreAssignment> destinations;
    // The live window each saved window was restored to or found already in place.
    std::map<std::uint32_t, AppWindow> successfulWindows;
    // Successes whose latest re-check failed for a reason other than the window being gone.
    std::set<std::uint32_t> unverifiedSuccesses;
    // App ids of apps that app recovery found freshly started.
    std::set<std::string> startupBundles;
    // The processes app recovery started for saved windows of their own, by saved window
    // number: whatever program file they run, their windows stand for those saved windows.
    CommandLineMatch::StartedProcesses startedProcesses;
    // Saved window number to what its line adds to how it ended: how app recovery started its
    // program differently from the saved command (in the home folder, its own being gone).
    std::map<std::uint32_t, std::string> windowNotes;
    // The run's counters and times; whoever starts the run starts it and gives it to the engine.
    RestoreTrace trace = RestoreTrace::idle();

    // The connected screens when the run began, ascending in plain text order; a different list
    // later means the screens changed.
    const std::vector<std::string>& screenIDs() const { return screenIDs_; }
    // The Desktop-service session when the run began; both absent counts as unchanged.
    const std::optional<std::string>& desktopSessionID() const { return desktopSessionID_; }

    // Checks every restored window again, by ascending saved window number, with `check` (the
    // engine's identity check). A window that is gone or ordered out loses its success and is
    // released to be matched again, or, when the app kept replacing it, recorded as
    // incomplete; any other failure only marks the success unverified until a check passes.
    void revalidateSuccesses(const std::function<void(const AppWindow&)>& check);

    // Prepared entries for the windows in `needsRematch` that `windows` (the ordinary live
    // windows) now hold a match for, by ascending saved window number: each keeps its
    // destination and takes the live window's number, process and launch; `commandLines` keeps
    // a saved window from a window of another command. Changes nothing.
    std::vector<PreparedRestoreAssignment>
    replacementEntries(const SavedSetup& setup, const std::vector<AppWindow>& windows,
                       const CommandLineMatch& commandLines = {}) const;

private:
    std::vector<std::string> screenIDs_;
    std::optional<std::string> desktopSessionID_;
};

} // namespace wynfold
