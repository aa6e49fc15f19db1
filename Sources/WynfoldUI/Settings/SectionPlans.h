// The decisions of the Settings page's Restore and Help sections over plain state: which cards
// show and which controls may be used.
#pragma once

#include <cstddef>
#include <string>

namespace wynfold::ui {

// The tip to let windows move between screens: only with two screens or more whose Desktops
// the desktop does not keep apart. Every screen has its own Desktops on the X11 desktop.
bool showsScreenTip(std::size_t displayCount, bool screensHaveSeparateDesktops);

struct RestoreSectionPlan {
    bool showsScreenTip = false;
    // "Open closed apps", "Show restore animation" and the preview button: none while busy.
    bool controlsEnabled = true;
    std::string previewTitle = "Preview animation"; // "Stop preview" while one runs

    bool operator==(const RestoreSectionPlan&) const = default;
};

RestoreSectionPlan restoreSectionPlan(std::size_t displayCount, bool screensHaveSeparateDesktops,
                                      bool isBusy, bool isPreviewing);

struct HelpSectionPlan {
    bool sendFeedbackEnabled = true;
    bool openSetupGuideEnabled = true;

    bool operator==(const HelpSectionPlan&) const = default;
};

HelpSectionPlan helpSectionPlan(bool canShowSettings, bool isBusy, bool setupEditorOpen);

} // namespace wynfold::ui
