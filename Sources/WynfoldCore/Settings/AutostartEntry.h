// The app's XDG autostart entry: the desktop entry that makes the session start the program at
// login, and how to read an existing one back.
#pragma once

#include "WynfoldCore/Settings/LoginItemStatus.h"

#include <optional>
#include <string>
#include <string_view>

namespace wynfold {

struct AutostartEntry {
    // The file's name in the autostart folder: the app's desktop id.
    static constexpr std::string_view fileName = "app.wynfold.Wynfold.desktop";

    // The whole entry for the program at `programPath`.
    static std::string text(std::string_view programPath);
    // `path` as the one argument of an Exec key, quoted and escaped by the Desktop Entry rules,
    // so that no character of it can change the command.
    static std::string execArgument(std::string_view path);
    // Why the program at `programPath` cannot be started at login, or nothing when it can.
    static std::optional<std::string> refusal(std::string_view programPath);
    // The status a stored entry gives: enabled unless it is absent, says Hidden=true or is
    // switched off with X-GNOME-Autostart-enabled=false.
    static LoginItemStatus status(const std::optional<std::string>& storedText);
};

} // namespace wynfold
