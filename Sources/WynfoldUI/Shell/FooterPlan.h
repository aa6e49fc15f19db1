// What the status footer shows: the busy indicator or the status dot, the status line or the
// links into the last restore result, and its buttons with their enabled states.
#pragma once

#include "WynfoldUI/Shell/ShellState.h"

#include <string>

namespace wynfold::ui {

struct FooterPlan {
    enum class Indicator { spinner, accessDot, missingAccessDot };
    enum class AccessItem { none, allowWindowAccess, finishSetup };
    enum class UndoItem { none, undoUpdate, undoMove };

    Indicator indicator = Indicator::accessDot;
    bool showsResultLinks = false;
    std::string status; // when the links are not shown
    AccessItem accessItem = AccessItem::none;
    bool finishSetupEnabled = false;
    bool showsStop = false;
    UndoItem undoItem = UndoItem::none;
    bool undoEnabled = false;
    std::string undoToolTip;
    std::string undoAccessibleName;

    bool operator==(const FooterPlan&) const = default;
};

FooterPlan footerPlan(const ShellState& state);

} // namespace wynfold::ui
