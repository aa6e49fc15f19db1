// The decisions of the Settings page's Restore and Help sections over plain state: which cards
// show, which controls may be used, and what the Restore section explains.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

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

// What the Restore section reads of the screens and the model.
struct RestoreSectionFacts {
    std::size_t displayCount = 0;
    bool screensHaveSeparateDesktops = false;
    bool isBusy = false; // a restore, test move or undo runs
    // The restore animation's preview runs or its outcome is still on screen.
    bool isPreviewing = false;
};

RestoreSectionPlan restoreSectionPlan(const RestoreSectionFacts& facts);

// The screen tip's text under "Allow moving between screens".
inline constexpr std::string_view screenTipText =
    "Give each screen its own Desktops in your window manager’s workspace settings. This desktop "
    "environment may require you to log out before the change takes effect.";

// The paragraphs of "How Desktops are restored", in order.
const std::array<std::string_view, 3>& howDesktopsAreRestored();

struct HelpSectionPlan {
    bool sendFeedbackEnabled = true;
    bool openSetupGuideEnabled = true;

    bool operator==(const HelpSectionPlan&) const = default;
};

// What the Help section reads of the model.
struct HelpSectionFacts {
    bool canShowSettings = false; // no setup editor, restore review or window-access help is open
    bool isBusy = false;          // a restore, test move or undo runs
    bool setupEditorOpen = false;
};

HelpSectionPlan helpSectionPlan(const HelpSectionFacts& facts);

} // namespace wynfold::ui
