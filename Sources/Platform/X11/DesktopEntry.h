// An application's XDG desktop entry (the [Desktop Entry] group of a .desktop file): what the
// backend names, shows and opens an app by.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace wynfold::platform::x11 {

struct DesktopEntry {
    std::string id;   // the desktop file id without ".desktop", e.g. "org.gnome.Terminal"
    std::string path; // the file it was read from
    std::string name; // Name, in the user's language where the entry has it
    std::optional<std::string> exec;    // Exec, with the string escapes already undone
    std::optional<std::string> tryExec; // TryExec
    std::optional<std::string> icon;    // Icon: an icon-theme name or an absolute path
    std::optional<std::string> startupWMClass;
    std::optional<std::string> workingDirectory; // Path
    bool noDisplay = false;
    bool hidden = false; // Hidden=true: the entry counts as deleted

    static constexpr std::string_view fileSuffix = ".desktop";
    // The desktop file id of `file` found under `folder`: its path below the folder with "/"
    // turned into "-", without ".desktop".
    static std::string fileID(const std::filesystem::path& folder,
                              const std::filesystem::path& file);

    // The entry in `text`, absent unless it is an application's entry with a name. `locale` is
    // the messages locale, e.g. "de_DE.UTF-8@euro".
    static std::optional<DesktopEntry> parse(std::string_view text, std::string id,
                                             std::string path, std::string_view locale);
};

} // namespace wynfold::platform::x11
