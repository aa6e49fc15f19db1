// What the launch-at-login card shows for the login-item state: the switch, the status line,
// the error line and the button to the autostart folder, which is always there.
#pragma once

#include "WynfoldCore/Settings/LoginItemStatus.h"

#include <optional>
#include <string>

namespace wynfold::ui {

struct LoginItemStatusLine {
    std::string text;
    std::string symbol;
    bool accent = false; // the accent colour, else the secondary one

    bool operator==(const LoginItemStatusLine&) const = default;
};

struct LoginItemCardPlan {
    bool switchOn = false;
    bool controlsEnabled = true; // the switch and the button
    bool showsProgress = false;  // "Updating login preference…"
    std::optional<LoginItemStatusLine> statusLine;
    std::optional<std::string> errorLine;
    std::string buttonTitle;

    bool operator==(const LoginItemCardPlan&) const = default;
};

LoginItemCardPlan loginItemCardPlan(LoginItemStatus status, bool isUpdating,
                                    const std::optional<std::string>& errorMessage);

} // namespace wynfold::ui
