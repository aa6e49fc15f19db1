/*
 * Finds the icon name for an application ID from the desktop entries in a list of folders. The
 * first lookup with a plausible ID reads the folders and fills two maps, one keyed by entry ID and
 * one by lowercased window class. Later lookups only consult the maps, so they show the folders as
 * they were at that first one. The ID map is asked first, the window class map second.
 */
#include "WynfoldUI/Kit/DesktopEntryIcons.h"

#include "Platform/X11/DesktopEntryIndex.h"
#include "WynfoldCore/Storage/FileReading.h"

#include <algorithm>
#include <set>
#include <sstream>

namespace wynfold::ui {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view entrySuffix = ".desktop";
// An entry is a short text file; anything larger in the folders is passed over.
constexpr std::size_t entrySizeLimit = 256u << 10;
constexpr std::size_t appIDLengthLimit = 255;

std::string lowercased(std::string_view text) {
    std::string lower(text);
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which bytes above 0x7F have where char is signed.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

std::string trimmed(std::string_view text) {
    // The carriage return counts as blank because getline leaves it on lines that end in CRLF.
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return std::string(text.substr(first, last - first + 1));
}

// The string escapes of the entry format: \s, \n, \t, \r and \\.
std::string unescaped(std::string_view value) {
    std::string text;
    for (std::size_t index = 0; index < value.size(); ++index) {
        // A backslash at the very end has nothing to escape and is kept.
        if (value[index] != '\\' || index + 1 == value.size()) {
            text.push_back(value[index]);
            continue;
        }
        switch (value[++index]) {
        case 's':
            text.push_back(' ');
            break;
        case 'n':
            text.push_back('\n');
            break;
        case 't':
            text.push_back('\t');
            break;
        case 'r':
            text.push_back('\r');
            break;
        // Serves the escaped backslash, and drops the backslash of an unknown escape: \q becomes
        // q.
        default:
            text.push_back(value[index]);
        }
    }
    return text;
}

// The few keys of the [Desktop Entry] group the index reads.
struct EntryFacts {
    bool isApplication = false;
    bool hidden = false;
    std::optional<std::string> icon;
    std::optional<std::string> windowClass;
};

// Takes keys only inside the main group, so an Icon in a later action group does not replace the
// entry's own. If a key is repeated, its last value counts, though an empty icon or window class
// is passed over. A localised key such as Icon[de] matches no name here.
EntryFacts readFacts(const std::string& text) {
    EntryFacts facts;
    std::istringstream lines(text);
    bool inMainGroup = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with('[')) {
            inMainGroup = trimmed(line) == "[Desktop Entry]";
            continue;
        }
        const auto equals = line.find('=');
        if (!inMainGroup || line.starts_with('#') || equals == std::string::npos)
            continue;
        const auto key = trimmed(std::string_view(line).substr(0, equals));
        // Trimmed before it is unescaped, so that a space written as \s at either end survives.
        const auto value = unescaped(trimmed(std::string_view(line).substr(equals + 1)));
        if (key == "Type")
            facts.isApplication = value == "Application";
        else if (key == "Hidden")
            facts.hidden = value == "true";
        else if (key == "Icon" && !value.empty())
            facts.icon = value;
        else if (key == "StartupWMClass" && !value.empty())
            facts.windowClass = value;
    }
    return facts;
}

// The desktop file id: the path below the folder with "/" turned into "-", without ".desktop".
std::string entryID(const fs::path& folder, const fs::path& file) {
    std::string relative = file.lexically_relative(folder).generic_string();
    std::replace(relative.begin(), relative.end(), '/', '-');
    // The file must end in the suffix, which entryFiles sees to. As an example, kde/viewer.desktop
    // becomes kde-viewer.
    return relative.substr(0, relative.size() - entrySuffix.size());
}

std::vector<fs::path> entryFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    // With an error code the walk does not throw: a folder that is missing or cannot be opened
    // gives an empty list.
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error))
        if (it->path().extension() == entrySuffix && it->is_regular_file(error))
            files.push_back(it->path());
    // Directory order is unspecified, and build keeps the first of two entries that share an ID or
    // a window class, so sorting makes the choice repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

DesktopEntryIcons::DesktopEntryIcons(std::vector<fs::path> folders)
    : folders_(std::move(folders)) {}

DesktopEntryIcons DesktopEntryIcons::standard() {
    return DesktopEntryIcons(platform::x11::DesktopEntryIndex::standardFolders());
}

bool DesktopEntryIcons::isPlausibleAppID(std::string_view appID) {
    if (appID.empty() || appID.size() > appIDLengthLimit || appID.front() == '.')
        return false;
    return std::none_of(appID.begin(), appID.end(), [](char c) {
        // Without the cast, a UTF-8 byte could be negative and count as a control character below
        // 0x20.
        const auto byte = static_cast<unsigned char>(c);
        return c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F;
    });
}

std::optional<std::string> DesktopEntryIcons::iconName(std::string_view appID) {
    if (!isPlausibleAppID(appID))
        return std::nullopt;
    build();
    // An entry found without an icon does not end the search, since another entry may name this ID
    // as its window class.
    if (const auto found = byID_.find(appID); found != byID_.end() && found->second)
        return found->second;
    if (const auto found = byWindowClass_.find(lowercased(appID)); found != byWindowClass_.end())
        return found->second;
    return std::nullopt;
}

void DesktopEntryIcons::build() {
    if (built_)
        return;
    built_ = true;
    // An entry in an earlier folder hides one with the same id in a later folder, and a hidden
    // entry hides its id altogether.
    std::set<std::string> seen;
    for (const auto& folder : folders_)
        for (const auto& file : entryFiles(folder)) {
            auto id = entryID(folder, file);
            // The ID is claimed before the file is read, so that an entry that is hidden,
            // unreadable or not an application still blocks its ID in later folders.
            if (!seen.insert(id).second)
                continue;
            const auto text = readWholeFile(file, entrySizeLimit);
            if (!text || !text.value())
                continue;
            const auto facts = readFacts(**text);
            if (!facts.isApplication || facts.hidden)
                continue;
            // try_emplace leaves an existing class alone, so earlier folders win here too.
            if (facts.windowClass && facts.icon)
                byWindowClass_.try_emplace(lowercased(*facts.windowClass), *facts.icon);
            byID_.emplace(std::move(id), facts.icon);
        }
}

} // namespace wynfold::ui
