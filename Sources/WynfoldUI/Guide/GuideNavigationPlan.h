// The guide's navigation bar as plain decisions: which of Back and "Skip setup guide" show,
// and the title, action and enabled state of the step's primary button.
#pragma once

#include "WynfoldCore/Guide/OnboardingStep.h"

#include <string>

namespace wynfold::ui {

// What the bar reads of the model.
struct GuideNavigationState {
    OnboardingStep step = OnboardingStep::welcome;
    bool hasAccessibility = false;
    bool canOpenWorkspaceSettings = false; // a window manager settings tool was found
    bool isBusy = false;
    std::string setupName;
    bool canAdvance = false; // the record lets Next leave the step
    bool canSave = false;    // the system can save a setup
    bool hasPreview = false; // the save page previews at least one window
    bool hasSetup = false;   // the guide's saved setup still exists
};

enum class GuidePrimaryAction { next, requestAccess, save, finish };

struct GuideNavigationPlan {
    bool showsBack = false;
    bool backEnabled = false;
    bool showsSkip = false;
    std::string primaryTitle;
    GuidePrimaryAction primaryAction = GuidePrimaryAction::next;
    bool primaryEnabled = true;
};

GuideNavigationPlan guideNavigation(const GuideNavigationState& state);

} // namespace wynfold::ui
