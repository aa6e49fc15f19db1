// The guide page's frame as plain decisions: the sidebar's step rows and how each is marked,
// the step counter, and the heading of every step.
#pragma once

#include "WynfoldCore/Guide/OnboardingStep.h"

#include <string>
#include <vector>

namespace wynfold::ui {

struct GuideStepRow {
    OnboardingStep step;
    std::string title;
    std::string detail;
};

// The three rows of the sidebar; the Desktop-preparation and result steps have none.
const std::vector<GuideStepRow>& guideStepRows();

// The row of `step`, or the number of rows when it has none (the guide is past the list).
int currentStepPosition(OnboardingStep step);

enum class StepMarker { done, current, upcoming };

StepMarker stepMarker(int position, OnboardingStep step);
// "STEP 2 OF 3", or "READY TO USE" past the list.
std::string stepCounter(OnboardingStep step);
// What a screen reader says of a row: "Step 2: Allow window access, current".
std::string stepRowAccessibleName(int position, OnboardingStep step);

struct StepHeading {
    std::string title;
    std::string subtitle;
};

// The step's title and subtitle; the Desktops step names the workspace overview only where
// Wynfold can open one.
StepHeading stepHeading(OnboardingStep step, bool hasWorkspaceOverview);

} // namespace wynfold::ui
