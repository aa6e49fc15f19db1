// What the setup editor shows for its request (create, rename or update) and the state around
// it, and which model operation its one save path runs.
#pragma once

#include "WynfoldCore/Setups/SetupEditorRequest.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wynfold::ui {

// The editor's input besides its request: what the user typed and what the model holds.
struct SetupEditorInput {
    std::string name;
    bool isBusy = false;
    std::int64_t screenCount = 0;
    std::int64_t desktopCount = 0;
    bool hasUpdateCapture = false;
    bool hasUpdatePreview = false;
    std::optional<std::string> updateError;
    // Browsers whose windows a save stores without their profiles until they restart.
    std::vector<std::string> unreadableProfileApps;
    // Browsers with windows whose profiles could not be told, which a save stores without them.
    std::vector<std::string> unidentifiedProfileApps;
    std::optional<std::string> error; // the sheet's own error row
};

struct SetupEditorPlan {
    std::string title;
    std::optional<std::string> description; // create and update
    bool showsName = false;                 // create and rename
    // Update: "Reading current windows…" while neither a preview nor an error is held.
    bool showsReading = false;
    bool showsPreview = false;
    std::optional<std::string> updateError; // shown with "Try again"
    std::optional<std::string> screens;     // create: "2 screens · 5 Desktops connected"
    // Create and update: why browser windows are saved without their profiles.
    std::optional<std::string> profileNotice;
    std::optional<std::string> error;
    std::string primaryTitle;
    bool primaryEnabled = false;

    bool operator==(const SetupEditorPlan&) const = default;
};

SetupEditorPlan setupEditorPlan(const SetupEditorRequest& request, const SetupEditorInput& input);

// The sheet's window title: what it does, without the question its heading asks ("Update
// setup", as the delete alert's is "Delete setup").
std::string setupEditorWindowTitle(const SetupEditorRequest& request);

// The name the editor starts with: the setup's, or empty.
std::string initialName(const SetupEditorRequest& request);

// What a save does: nothing (busy, or a blank name), one of the model's three operations, or
// refuse a rename whose setup the request no longer carries.
enum class SaveOperation { none, update, rename, create, setupUnavailable };

SaveOperation saveOperation(const SetupEditorRequest& request, std::string_view name, bool isBusy);

// The sentence a refused save leaves in the error row: the model's, else a general one.
std::string saveFailure(const std::optional<std::string>& refusal);

inline constexpr const char* setupUnavailable =
    "This setup is no longer available. Close this sheet and try again.";

} // namespace wynfold::ui
