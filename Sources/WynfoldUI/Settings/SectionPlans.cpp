/*
 * Turns plain facts about the screens and the model into what the Restore and Help sections show,
 * with no state kept between calls.
 */
#include "WynfoldUI/Settings/SectionPlans.h"

namespace wynfold::ui {

// Two displays with shared Desktops give true; one display, or two with separate Desktops, give
// false.
bool showsScreenTip(std::size_t displayCount, bool screensHaveSeparateDesktops) {
    return displayCount >= 2 && !screensHaveSeparateDesktops;
}

// Only `isBusy` disables the controls. A preview changes the title alone, so the button stays
// enabled while it reads "Stop preview".
RestoreSectionPlan restoreSectionPlan(const RestoreSectionFacts& facts) {
    return RestoreSectionPlan{
        .showsScreenTip = showsScreenTip(facts.displayCount, facts.screensHaveSeparateDesktops),
        .controlsEnabled = !facts.isBusy,
        .previewTitle = facts.isPreviewing ? "Stop preview" : "Preview animation"};
}

const std::array<std::string_view, 3>& howDesktopsAreRestored() {
    // A workspace spans every screen here, so the last one is kept for all of them at once.
    static constexpr std::array<std::string_view, 3> paragraphs{
        "Wynfold follows each saved Desktop even when this desktop environment changes its "
        "order. Automatic Desktop reordering can stay on; Desktop numbers may change.",
        "If a saved Desktop no longer exists, Wynfold reuses an available Desktop or creates one "
        "to keep your app groups together. Choices are remembered for each screen setup.",
        "After a successful restore, extra empty Desktops on the screens used by your setup are "
        "removed. Desktops with windows stay, and the restore result tells you which ones were "
        "kept. The last Desktop is kept."};
    // The array is static, so the returned reference stays valid after the call.
    return paragraphs;
}

// A busy model closes the setup guide but has no effect on feedback here.
HelpSectionPlan helpSectionPlan(const HelpSectionFacts& facts) {
    return HelpSectionPlan{.sendFeedbackEnabled = facts.canShowSettings,
                           .openSetupGuideEnabled = !facts.isBusy && !facts.setupEditorOpen};
}

} // namespace wynfold::ui
