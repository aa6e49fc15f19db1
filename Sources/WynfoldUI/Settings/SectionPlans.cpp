#include "WynfoldUI/Settings/SectionPlans.h"

namespace wynfold::ui {

bool showsScreenTip(std::size_t displayCount, bool screensHaveSeparateDesktops) {
    return displayCount >= 2 && !screensHaveSeparateDesktops;
}

RestoreSectionPlan restoreSectionPlan(std::size_t displayCount, bool screensHaveSeparateDesktops,
                                      bool isBusy, bool isPreviewing) {
    return RestoreSectionPlan{.showsScreenTip =
                                  showsScreenTip(displayCount, screensHaveSeparateDesktops),
                              .controlsEnabled = !isBusy,
                              .previewTitle = isPreviewing ? "Stop preview" : "Preview animation"};
}

HelpSectionPlan helpSectionPlan(bool canShowSettings, bool isBusy, bool setupEditorOpen) {
    return HelpSectionPlan{.sendFeedbackEnabled = canShowSettings,
                           .openSetupGuideEnabled = !isBusy && !setupEditorOpen};
}

} // namespace wynfold::ui
