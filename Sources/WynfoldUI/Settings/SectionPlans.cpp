#include "WynfoldUI/Settings/SectionPlans.h"

namespace wynfold::ui {

bool showsScreenTip(std::size_t displayCount, bool screensHaveSeparateDesktops) {
    return displayCount >= 2 && !screensHaveSeparateDesktops;
}

RestoreSectionPlan restoreSectionPlan(const RestoreSectionFacts& facts) {
    return RestoreSectionPlan{
        .showsScreenTip = showsScreenTip(facts.displayCount, facts.screensHaveSeparateDesktops),
        .controlsEnabled = !facts.isBusy,
        .previewTitle = facts.isPreviewing ? "Stop preview" : "Preview animation"};
}

HelpSectionPlan helpSectionPlan(const HelpSectionFacts& facts) {
    return HelpSectionPlan{.sendFeedbackEnabled = facts.canShowSettings,
                           .openSetupGuideEnabled = !facts.isBusy && !facts.setupEditorOpen};
}

} // namespace wynfold::ui
