#include "WynfoldCore/Settings/AutostartEntry.h"

#include "WynfoldCore/Text/Trimming.h"

#include <sstream>

namespace wynfold {
namespace {

// The Desktop Entry rules read an Exec value in two passes: first the escapes of every string
// value, then the quoting of arguments. Writing goes the other way round.
std::string quoted(std::string_view path) {
    std::string argument = "\"";
    for (const char character : path) {
        switch (character) {
        case '"':
        case '`':
        case '$':
        case '\\':
            argument += '\\';
            argument += character;
            break;
        case '%': // a field code otherwise
            argument += "%%";
            break;
        default:
            argument += character;
        }
    }
    return argument + "\"";
}

std::string escapedStringValue(std::string_view value) {
    std::string escaped;
    for (const char character : value) {
        switch (character) {
        case '\\':
            escaped += "\\\\";
            break;
        case '\n':
            escaped += "\\n";
            break;
        case '\t':
            escaped += "\\t";
            break;
        case '\r':
            escaped += "\\r";
            break;
        default:
            escaped += character;
        }
    }
    return escaped;
}

} // namespace

std::string AutostartEntry::execArgument(std::string_view path) {
    return escapedStringValue(quoted(path));
}

std::string AutostartEntry::text(std::string_view programPath) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Wynfold\n"
           "Comment=Save and restore window layouts over your screens and Desktops\n"
           "Exec=" +
           execArgument(programPath) +
           "\n"
           "Icon=app.wynfold.Wynfold\n"
           "Terminal=false\n";
}

std::optional<std::string> AutostartEntry::refusal(std::string_view programPath) {
    // GLib looks for the program under the Exec value's first word before it turns "%%" into
    // "%", and systemd's autostart generator never turns it back in that word: no way of
    // writing the path would start the program in every session.
    if (programPath.find('%') != std::string_view::npos)
        return "The path of Wynfold’s program holds “%”, which not every desktop session can "
               "start at login. Move Wynfold to a folder whose path has no “%”.";
    return std::nullopt;
}

LoginItemStatus AutostartEntry::status(const std::optional<std::string>& storedText) {
    if (!storedText)
        return LoginItemStatus::notRegistered;
    std::istringstream lines(*storedText);
    bool inMainGroup = false;
    // Of a key repeated (which the format does not allow) the last one counts.
    std::optional<std::string> hidden;
    std::optional<std::string> gnomeEnabled;
    for (std::string line; std::getline(lines, line);) {
        const auto trimmed = trimmingWhitespaceAndNewlines(line);
        if (trimmed.starts_with('[')) {
            inMainGroup = trimmed == "[Desktop Entry]";
            continue;
        }
        const auto equals = trimmed.find('=');
        if (!inMainGroup || equals == std::string::npos)
            continue;
        const auto key = trimmingWhitespaceAndNewlines(trimmed.substr(0, equals));
        auto value = trimmingWhitespaceAndNewlines(trimmed.substr(equals + 1));
        if (key == "Hidden")
            hidden = std::move(value);
        else if (key == "X-GNOME-Autostart-enabled")
            gnomeEnabled = std::move(value);
    }
    // Booleans as GLib reads them: "true" or "1", "false" or "0".
    if (hidden == "true" || hidden == "1")
        return LoginItemStatus::notRegistered;
    // GNOME's own switch for an entry: the file stays, nothing starts.
    if (gnomeEnabled == "false" || gnomeEnabled == "0")
        return LoginItemStatus::notRegistered;
    return LoginItemStatus::enabled;
}

} // namespace wynfold
