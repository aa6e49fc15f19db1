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

LoginItemStatus AutostartEntry::status(const std::optional<std::string>& storedText) {
    if (!storedText)
        return LoginItemStatus::notRegistered;
    std::istringstream lines(*storedText);
    bool inMainGroup = false;
    for (std::string line; std::getline(lines, line);) {
        const auto trimmed = trimmingWhitespaceAndNewlines(line);
        if (trimmed.starts_with('[')) {
            inMainGroup = trimmed == "[Desktop Entry]";
            continue;
        }
        if (!inMainGroup || !trimmed.starts_with("Hidden"))
            continue;
        const auto equals = trimmed.find('=');
        if (equals == std::string::npos ||
            trimmingWhitespaceAndNewlines(trimmed.substr(0, equals)) != "Hidden")
            continue;
        if (trimmingWhitespaceAndNewlines(trimmed.substr(equals + 1)) == "true")
            return LoginItemStatus::notRegistered;
    }
    return LoginItemStatus::enabled;
}

} // namespace wynfold
