// Which icon the installed desktop entries give an app: the XDG "applications" folders read
// once, on the first lookup, with the entry reader the backend names apps by; only an
// application's entry that is not hidden gives its Icon=, by its id and by its StartupWMClass.
// An app id comes from outside: it is only ever a key into this index, never part of a path.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wynfold::platform::x11 {

class DesktopEntryIcons {
public:
    // `folders` are "applications" folders, most important first.
    explicit DesktopEntryIcons(std::vector<std::filesystem::path> folders);

    // The Icon= value (an icon-theme name or an absolute path) of the entry whose id is
    // `appID` (for the browser's id, of the first installed browser of its family), else of
    // the first entry whose StartupWMClass names it, ignoring case. Absent
    // without one, and at once, without reading any folder, for an id no entry can have.
    std::optional<std::string> iconName(std::string_view appID);
    // Whether the folders have been read.
    bool isBuilt() const { return built_; }

    // An id that can name an entry or a window class: a short text with no path separator,
    // no control character, and not starting with a dot.
    static bool isPlausibleAppID(std::string_view appID);

private:
    void build();

    std::vector<std::filesystem::path> folders_;
    bool built_ = false;
    std::map<std::string, std::optional<std::string>, std::less<>> byID_;
    std::map<std::string, std::string, std::less<>> byWindowClass_; // lower-case class
};

} // namespace wynfold::platform::x11
