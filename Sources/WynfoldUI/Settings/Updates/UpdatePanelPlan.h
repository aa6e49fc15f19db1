// What the Software-updates panel shows for the update wrapper's state: the check button, the
// status of the running step, the message line, the release notes, the decision row, the last
// check and the automatic-check switch.
#pragma once

#include "Wynfold/Updates/AppUpdates.h"

#include <optional>
#include <string>
#include <string_view>

namespace wynfold::ui {

// What the panel reads of the wrapper and the model, as plain values.
struct UpdatePanelState {
    AppUpdates::Phase phase = AppUpdates::Phase::idle;
    bool isConfigured = true; // false in a build without an update feed
    bool canRequestCheck = false;
    bool isWaitingToRestart = false;
    bool workspaceBusy = false;
    bool hasPendingUpdate = false;
    std::string version;
    std::optional<std::string> startupError;
    std::optional<std::string> message;
    bool hasReleaseNotes = false;
    std::optional<std::string> informationURL;
    std::optional<double> progress;
    bool canCancel = false;
    std::optional<std::string> lastChecked; // the last check's date and time, formatted
    bool automaticallyChecks = false;

    static UpdatePanelState of(const AppUpdates& updates, bool workspaceBusy,
                               std::optional<std::string> lastChecked);
};

// A found or failed update: a symbol and a line, and for a ready one the note below it.
struct UpdateStatusLabel {
    std::string symbol;
    std::string text;
    std::optional<std::string> note;

    bool operator==(const UpdateStatusLabel&) const = default;
};

// A running step: a spinner with its line, "Cancel" while it can be cancelled, and a bar when
// its size is known.
struct UpdateProgressRow {
    std::string label;
    bool showsCancel = false;
    std::optional<double> bar;

    bool operator==(const UpdateProgressRow&) const = default;
};

// The row that accepts or puts off an update found.
struct UpdateDecisionRow {
    std::optional<std::string> downloadPage; // the link "Open download page" to it
    std::optional<std::string> acceptTitle;  // "Install and restart" or "Download update"
    bool acceptEnabled = true;
    std::string declineTitle; // "Cancel update" or "Later"
    bool showsBusyNote = false;

    bool operator==(const UpdateDecisionRow&) const = default;
};

struct UpdatePanelPlan {
    bool showsCheckButton = false;
    bool checkEnabled = false;
    std::optional<UpdateStatusLabel> statusLabel;
    std::optional<UpdateProgressRow> progressRow;
    std::optional<std::string> messageLine;
    bool showsReleaseNotes = false;
    std::optional<UpdateDecisionRow> decisions;
    std::optional<std::string> lastCheckedLine;
    bool showsSwitch = true; // with the rule above it
    bool switchOn = false;
    bool switchEnabled = true;

    bool operator==(const UpdatePanelPlan&) const = default;
};

// What the panel says in a build without an update feed.
inline constexpr std::string_view updatedWhereInstalled =
    "This copy of Wynfold is updated the way you installed it: through your package manager, "
    "or by building a newer version.";

UpdatePanelPlan updatePanelPlan(const UpdatePanelState& state);

// The line of a running step.
std::string updateProgressLabel(const UpdatePanelState& state);

} // namespace wynfold::ui
