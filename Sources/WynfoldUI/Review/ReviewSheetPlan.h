// What the restore review sheet shows and what its pickers and buttons do to the working answer,
// as pure functions of the request, the answer being edited and the model's refresh flag.
#pragma once

#include "WynfoldCore/Restore/RestoreChoices.h"
#include "WynfoldCore/Restore/RestoreReviewRequest.h"
#include "WynfoldUI/Review/PickerOption.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wynfold::ui {

// The screen pickers' value for a saved screen without a target yet; never stored.
inline constexpr std::string_view unselectedScreen = "__unselected__";

// The saved windows of one app that cannot be restored now.
struct UnavailableApp {
    std::string name;
    int count = 0;
    std::optional<std::string> detail; // the app's launch error, else its saved profile names

    bool operator==(const UnavailableApp&) const = default;
};

// Saved windows that are active (their screen not skipped, they not left out) and have a window.
int readyCount(const RestoreReviewRequest& request, const RestoreChoices& choices);
// The saved windows marked unavailable, grouped by app name, in ascending order of name.
std::vector<UnavailableApp> unavailableApps(const RestoreReviewRequest& request);
// Saved browser windows without a saved profile, in setup order.
std::vector<SavedAssignment> unidentifiedProfiles(const RestoreReviewRequest& request);
// The saved windows that get a window row; those asking for a profile do not while profiles
// can be chosen.
std::vector<SavedAssignment> windowChoices(const RestoreReviewRequest& request);
// Two active saved windows hold the same live window.
bool hasDuplicateWindows(const RestoreReviewRequest& request, const RestoreChoices& choices);
// A connected screen as the pickers name it; screens sharing a name get their position too.
std::string screenLabel(const RestoreReviewRequest& request, const SavedScreen& screen);

// The screen picker of one saved screen: read, and write (which `unselectedScreen` clears).
std::string screenSelection(const RestoreChoices& choices, const std::string& savedScreenID);
void selectScreen(RestoreChoices& choices, const std::string& savedScreenID,
                  const std::string& value);
// The profile picker of one saved window: the chosen profile's folder, or empty; a folder that
// no offered profile has clears the choice.
std::string profileSelection(const RestoreChoices& choices, std::uint32_t savedWindowID);
void selectProfile(RestoreChoices& choices, const RestoreReviewRequest& request,
                   std::uint32_t savedWindowID, const std::string& directory);

// The final answer: every saved window without a window choice is left out, as the user's
// selection.
RestoreChoices finishedChoices(const RestoreReviewRequest& request, RestoreChoices choices);

// One saved screen of the screens section.
struct ReviewScreenRow {
    std::string id;
    std::string name;
    std::string pickerLabel; // for assistive technology only
    std::string selection;
    bool locked = false; // already being restored to; its target cannot change

    bool operator==(const ReviewScreenRow&) const = default;
};

// One saved browser window of the profiles section.
struct ReviewProfileRow {
    std::uint32_t id = 0;
    std::string title;
    std::string selection;

    bool operator==(const ReviewProfileRow&) const = default;
};

struct ReviewSheetPlan {
    // What the primary button does.
    enum class Primary {
        checkWithProfiles, // ask the restore to store the profiles and check again
        finish,            // the final answer; the sheet closes
    };

    std::string title;
    std::string subtitle;
    bool checking = false; // the scroll area is disabled and "Check again" shows its progress
    bool showsScreens = false;
    std::vector<ReviewScreenRow> screens;
    // The choices of a screen picker: "Choose a screen…" first, which takes a choice back.
    std::vector<PickerOption> screenOptions;
    std::vector<UnavailableApp> unavailableApps;
    std::vector<ReviewProfileRow> profiles; // empty when the section is hidden
    // The choices of a profile picker: "Choose a profile…" first, which takes a choice back.
    std::vector<PickerOption> profileOptions;
    // The section's heading and its pickers' name, after the browser's own name: "Chromium
    // profiles", "Chromium profile".
    std::string profilesHeading;
    std::string profilePickerName;
    std::vector<SavedAssignment> windows; // the window rows; empty when the section is hidden
    std::string windowsIntro;
    bool showsDuplicateWarning = false;
    std::optional<std::string> leftOutNote;
    std::string cancelTitle;
    std::string checkAgainTitle;
    bool checkAgainEnabled = true;
    std::string primaryTitle;
    bool primaryEnabled = true;
    Primary primary = Primary::finish;

    bool operator==(const ReviewSheetPlan&) const = default;
};

ReviewSheetPlan reviewSheetPlan(const RestoreReviewRequest& request, const RestoreChoices& choices,
                                bool refreshRequested);

} // namespace wynfold::ui
