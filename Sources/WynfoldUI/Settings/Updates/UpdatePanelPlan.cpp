/*
 * Decides what the update panel shows from a single snapshot of the updater.
 * `UpdatePanelState::of()` copies the values, and the other functions read only that copy, so a
 * change in the updater cannot make the parts of one plan disagree. `updatePanelPlan()` joins the
 * helpers' answers; an empty optional means that its part is not shown.
 */
#include "WynfoldUI/Settings/Updates/UpdatePanelPlan.h"

namespace wynfold::ui {

namespace {

using Phase = AppUpdates::Phase;

std::optional<UpdateStatusLabel> statusLabel(const UpdatePanelState& state) {
    switch (state.phase) {
    case Phase::available:
        return UpdateStatusLabel{.symbol = "arrow.down.circle",
                                 .text = "Version " + state.version + " is available"};
    case Phase::ready:
        return UpdateStatusLabel{
            .symbol = "checkmark.circle",
            .text = "Version " + state.version + " is ready to install",
            .note = "Wynfold will restart to finish updating. Your saved setups will be kept."};
    case Phase::failed:
        return UpdateStatusLabel{.symbol = "exclamationmark.circle",
                                 .text = "Couldn’t complete the update"};
    // The running steps land here and are described by the progress row instead.
    default:
        return std::nullopt;
    }
}

bool isRunningStep(Phase phase) {
    return phase == Phase::checking || phase == Phase::downloading || phase == Phase::extracting ||
           phase == Phase::installing;
}

// Offers a choice only for an available or ready update. An information address takes precedence
// and replaces the accept button with the download page. A message without an address leaves only
// the decline button. A ready update with neither, while the workspace is busy, gets "Install and
// restart" disabled along with the busy note.
std::optional<UpdateDecisionRow> decisions(const UpdatePanelState& state) {
    if (state.phase != Phase::available && state.phase != Phase::ready)
        return std::nullopt;
    UpdateDecisionRow row{.declineTitle = state.phase == Phase::ready ? "Cancel update" : "Later",
                          .showsBusyNote = state.workspaceBusy};
    if (state.informationURL)
        row.downloadPage = state.informationURL;
    else if (!state.message) {
        row.acceptTitle = state.phase == Phase::ready ? "Install and restart" : "Download update";
        row.acceptEnabled = !state.workspaceBusy;
    }
    return row;
}

// The panel has one message line, so order matters: a missing feed comes first, then a startup
// error, then the updater's message.
std::optional<std::string> messageLine(const UpdatePanelState& state) {
    // A copy built without an update feed gets its updates where it came from.
    if (!state.isConfigured)
        return std::string(updatedWhereInstalled);
    return state.startupError ? state.startupError : state.message;
}

} // namespace

UpdatePanelState UpdatePanelState::of(const AppUpdates& updates, bool workspaceBusy,
                                      std::optional<std::string> lastChecked) {
    // Only whether notes exist is recorded; the view takes their text from the updater.
    return UpdatePanelState{.phase = updates.phase(),
                            .isConfigured = updates.isConfigured(),
                            .canRequestCheck = updates.canRequestCheck(),
                            .isWaitingToRestart = updates.isWaitingToRestart(),
                            .workspaceBusy = workspaceBusy,
                            .hasPendingUpdate = updates.hasPendingUpdate(),
                            .version = updates.version(),
                            .startupError = updates.startupError(),
                            .message = updates.message(),
                            .hasReleaseNotes = !updates.releaseNotes().empty(),
                            .informationURL = updates.informationURL(),
                            .progress = updates.progress(),
                            .canCancel = updates.canCancel(),
                            .lastChecked = std::move(lastChecked),
                            .automaticallyChecks = updates.automaticallyChecks()};
}

// Waiting to restart overrides the phase. `updatePanelPlan()` asks only for running steps, so from
// there the default case means installing.
std::string updateProgressLabel(const UpdatePanelState& state) {
    if (state.isWaitingToRestart)
        return "Waiting for your current task to finish…";
    switch (state.phase) {
    case Phase::extracting:
        return "Preparing your update…";
    case Phase::checking:
        return "Checking for updates…";
    case Phase::downloading:
        return "Downloading version " + state.version + "…";
    default:
        return "Installing and restarting…";
    }
}

// Visible and enabled are separate answers: a busy workspace leaves the check button in place but
// disabled, while a pending update or a running check removes it.
UpdatePanelPlan updatePanelPlan(const UpdatePanelState& state) {
    const bool checking = state.phase == Phase::checking;
    // A build without an update feed never checks: it shows no control that could never act.
    UpdatePanelPlan plan{
        .showsCheckButton = state.isConfigured && !state.hasPendingUpdate && !checking,
        .checkEnabled = !state.workspaceBusy && state.canRequestCheck && !state.isWaitingToRestart,
        .statusLabel = statusLabel(state),
        .messageLine = messageLine(state),
        .showsReleaseNotes = state.hasPendingUpdate && state.hasReleaseNotes,
        .decisions = decisions(state),
        .showsSwitch = state.isConfigured,
        .switchOn = state.automaticallyChecks,
        .switchEnabled = !state.startupError};
    // The bar stays empty when the updater reports no progress, which leaves the label and spinner
    // on their own.
    if (isRunningStep(state.phase))
        plan.progressRow = UpdateProgressRow{.label = updateProgressLabel(state),
                                             .showsCancel = state.canCancel,
                                             .bar = state.progress};
    // The last check is left out during a new check and while an update is pending.
    if (!state.hasPendingUpdate && !checking && state.lastChecked)
        plan.lastCheckedLine = "Last checked " + *state.lastChecked;
    return plan;
}

} // namespace wynfold::ui
