#include "WynfoldUI/Guide/GuideNavigationPlan.h"

#include "WynfoldCore/Text/Trimming.h"
#include "WynfoldUI/Parts/PermissionCardPlan.h"

namespace wynfold::ui {

GuideNavigationPlan guideNavigation(const GuideNavigationState& state) {
    GuideNavigationPlan plan;
    // The result page is left through "Open Home" only, unless its setup is gone: Back then
    // leads to the save page, so the guide never ends in a page without a way on.
    const bool resultWithSetup = state.step == OnboardingStep::result && state.hasSetup;
    plan.showsBack = state.step != OnboardingStep::welcome && !resultWithSetup;
    plan.backEnabled = !state.isBusy;
    plan.showsSkip = state.step != OnboardingStep::result;
    switch (state.step) {
    case OnboardingStep::welcome:
        plan.primaryTitle = "Get started";
        plan.primaryAction = GuidePrimaryAction::next;
        break;
    case OnboardingStep::access:
        plan.primaryTitle = state.hasAccessibility
                                ? "Continue"
                                : accessRequestTitle(state.canOpenWorkspaceSettings);
        plan.primaryAction =
            state.hasAccessibility ? GuidePrimaryAction::next : GuidePrimaryAction::requestAccess;
        break;
    case OnboardingStep::desktops:
        plan.primaryTitle = "Continue";
        plan.primaryAction = GuidePrimaryAction::next;
        plan.primaryEnabled = state.canAdvance;
        break;
    case OnboardingStep::save:
        plan.primaryTitle = "Save setup";
        plan.primaryAction = GuidePrimaryAction::save;
        plan.primaryEnabled =
            state.canSave && state.hasPreview && !state.isBusy && !isBlank(state.setupName);
        break;
    case OnboardingStep::result:
        plan.primaryTitle = "Open Home";
        plan.primaryAction = GuidePrimaryAction::finish;
        plan.primaryEnabled = state.hasSetup && !state.isBusy;
        break;
    }
    return plan;
}

} // namespace wynfold::ui
