// Commands the app's menus call on the model that the model does not offer yet: opening the
// setup guide again, skipping it, opening the feedback form and a restore's details. Each keeps to
// the model's public operations.
#pragma once

#include "WynfoldCore/Foundation/Date.h"
#include "WynfoldCore/Results/RestoreResult.h"
#include "WynfoldCore/Results/RestoreResultCategory.h"

#include <optional>

namespace wynfold {

class WynfoldModel;

// Nothing while busy. Otherwise shows the Setups page, opens the guide where it was left (a
// finished guide starts again at its welcome page), clears its error, stores its progress
// (announcing the resumed guide when that worked) and refreshes.
void showSetupGuide(WynfoldModel& model, Date now);

// "Skip setup guide": nothing while busy. Otherwise hides the guide and stores that; when the
// progress cannot be stored the guide stays open with the storage error.
void deferOnboarding(WynfoldModel& model, Date now);

// Nothing unless Settings can be shown; then opens the feedback form on the Settings page's
// help section, with no notice left from before.
void showFeedback(WynfoldModel& model);

// Opens the Activity page on the details of `result`, filtered to `category` (every window when
// absent).
void showRestoreDetails(WynfoldModel& model, const RestoreResult& result,
                        std::optional<RestoreResultCategory> category);

} // namespace wynfold
