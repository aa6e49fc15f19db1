/*
 * Turns the text of a desktop file into a DesktopEntry, and a file's place below its folder into
 * an id. parse() has entryKeys() collect the raw pairs of the entry group, then looks up the keys
 * it needs and undoes string escapes only at that point. The name comes from the first of
 * localeCandidates() that has a key, else from the plain Name. Nothing here reads the disk; text,
 * id, path and locale are passed in.
 */
#include "Platform/X11/DesktopEntry.h"

#include <algorithm>
#include <map>
#include <vector>

namespace wynfold::platform::x11 {
namespace {

constexpr std::string_view entryGroup = "[Desktop Entry]";

std::string_view trimmed(std::string_view text) {
    // Lines are split at \n only, so stripping \r here lets files with CRLF line ends parse like
    // the others.
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Undoes the escapes of a string value: \s, \n, \t, \r and \\.
std::string unescaped(std::string_view value) {
    std::string result;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // A backslash that ends the value has nothing to escape and is kept.
        if (value[i] != '\\' || i + 1 == value.size()) {
            result.push_back(value[i]);
            continue;
        }
        switch (value[++i]) {
        case 's':
            result.push_back(' ');
            break;
        case 'n':
            result.push_back('\n');
            break;
        case 't':
            result.push_back('\t');
            break;
        case 'r':
            result.push_back('\r');
            break;
        case '\\':
            result.push_back('\\');
            break;
        default: // not a string escape; left for the Exec quoting rules
            // The backslash is put back, so \$ and \\$ in the file both come out as \$.
            result.push_back('\\');
            result.push_back(value[i]);
        }
    }
    return result;
}

// The keys of the entry group, localized keys included ("Name[de]").
std::optional<std::map<std::string, std::string, std::less<>>> entryKeys(std::string_view text) {
    std::map<std::string, std::string, std::less<>> keys;
    bool inEntryGroup = false, sawEntryGroup = false;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const auto line = trimmed(text.substr(0, end));
        // The line is consumed before the checks below, so each continue moves on to the next one.
        // A last line without a newline empties the text and ends the loop.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.empty() || line.front() == '#')
            continue;
        if (line.front() == '[') {
            // Any other group header switches collecting off, so a Name or Exec in an action group
            // is not taken for the entry's own.
            inEntryGroup = line == entryGroup;
            sawEntryGroup = sawEntryGroup || inEntryGroup;
            continue;
        }
        const auto equals = line.find('=');
        if (!inEntryGroup || equals == std::string_view::npos)
            continue;
        // The first occurrence of a key counts.
        keys.emplace(std::string(trimmed(line.substr(0, equals))),
                     std::string(trimmed(line.substr(equals + 1))));
    }
    // A header with no keys below it still gives a map, only an empty one.
    if (!sawEntryGroup)
        return std::nullopt;
    return keys;
}

// The locale keys to try, most specific first: lang_COUNTRY@MODIFIER, lang_COUNTRY,
// lang@MODIFIER, lang.
std::vector<std::string> localeCandidates(std::string_view locale) {
    std::string_view modifier;
    if (const auto at = locale.find('@'); at != std::string_view::npos) {
        // Taken before the encoding, since cutting at the dot would drop it too, and kept with its
        // "@" for appending. For "de_DE.UTF-8@euro" this leaves "@euro" and "de_DE", and the
        // candidates are de_DE@euro, de_DE, de@euro, de.
        modifier = locale.substr(at);
        locale = locale.substr(0, at);
    }
    if (const auto dot = locale.find('.'); dot != std::string_view::npos)
        locale = locale.substr(0, dot);
    const auto underscore = locale.find('_');
    const std::string language(locale.substr(0, underscore));
    const std::string withCountry(locale);
    std::vector<std::string> candidates;
    // No candidates sends parse() straight to the plain Name. "C.UTF-8" ends here too, its
    // encoding being gone already.
    if (language.empty() || language == "C" || language == "POSIX")
        return candidates;
    if (underscore != std::string_view::npos && !modifier.empty())
        candidates.push_back(withCountry + std::string(modifier));
    if (underscore != std::string_view::npos)
        candidates.push_back(withCountry);
    if (!modifier.empty())
        candidates.push_back(language + std::string(modifier));
    candidates.push_back(language);
    return candidates;
}

} // namespace

std::optional<DesktopEntry> DesktopEntry::parse(std::string_view text, std::string id,
                                                std::string path, std::string_view locale) {
    const auto keys = entryKeys(text);
    if (!keys)
        return std::nullopt;
    const auto value = [&](std::string_view key) -> std::optional<std::string> {
        const auto found = keys->find(key);
        if (found == keys->end())
            return std::nullopt;
        return unescaped(found->second);
    };
    // An absent key gives an empty optional, which never equals "true", so a missing flag is
    // false. So is any other spelling, such as "True" or "1".
    const auto flag = [&](std::string_view key) { return value(key) == "true"; };
    if (value("Type") != "Application")
        return std::nullopt;
    std::optional<std::string> name;
    for (const auto& candidate : localeCandidates(locale))
        if ((name = value("Name[" + candidate + "]")))
            break;
    if (!name)
        name = value("Name");
    if (!name || name->empty())
        return std::nullopt;
    return DesktopEntry{
        .id = std::move(id),
        .path = std::move(path),
        .name = std::move(*name),
        .exec = value("Exec"),
        .tryExec = value("TryExec"),
        .icon = value("Icon"),
        .startupWMClass = value("StartupWMClass"),
        .workingDirectory = value("Path"),
        .noDisplay = flag("NoDisplay"),
        .hidden = flag("Hidden"),
    };
}

std::string DesktopEntry::fileID(const std::filesystem::path& folder,
                                 const std::filesystem::path& file) {
    // Works on the path text alone: kde/foo.desktop below the folder becomes kde-foo.desktop, then
    // kde-foo. The last eight characters are cut without a look at them, so callers must pass only
    // files that end in the suffix.
    std::string relative = file.lexically_relative(folder).generic_string();
    std::replace(relative.begin(), relative.end(), '/', '-');
    return relative.substr(0, relative.size() - fileSuffix.size());
}

} // namespace wynfold::platform::x11
