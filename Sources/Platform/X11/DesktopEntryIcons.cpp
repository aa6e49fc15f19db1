#include "Platform/X11/DesktopEntryIcons.h"

#include "Platform/X11/BrowserFamily.h"
#include "Platform/X11/DesktopEntry.h"
#include "WynfoldCore/Storage/FileReading.h"

#include <algorithm>
#include <set>

namespace wynfold::platform::x11 {
namespace {

namespace fs = std::filesystem;

// An entry is a short text file; anything larger in the folders is passed over.
constexpr std::size_t iconsEntrySizeLimit = 256u << 10;
constexpr std::size_t appIDLengthLimit = 255;

std::string lowercased(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

std::vector<fs::path> entryFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error))
        if (it->path().extension() == DesktopEntry::fileSuffix && it->is_regular_file(error))
            files.push_back(it->path());
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

DesktopEntryIcons::DesktopEntryIcons(std::vector<fs::path> folders)
    : folders_(std::move(folders)) {}

bool DesktopEntryIcons::isPlausibleAppID(std::string_view appID) {
    if (appID.empty() || appID.size() > appIDLengthLimit || appID.front() == '.')
        return false;
    return std::none_of(appID.begin(), appID.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F;
    });
}

std::optional<std::string> DesktopEntryIcons::iconName(std::string_view appID) {
    if (!isPlausibleAppID(appID))
        return std::nullopt;
    build();
    if (const auto found = byID_.find(appID); found != byID_.end() && found->second)
        return found->second;
    // The browser's id names no entry of its own: any installed browser of its family lends its
    // icon, in the order the backend would open them.
    if (appID == browserFamily::bundleID)
        for (const auto& member : browserFamily::members)
            if (const auto found = byID_.find(member.entryID);
                found != byID_.end() && found->second)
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
            auto id = DesktopEntry::fileID(folder, file);
            if (!seen.insert(id).second)
                continue;
            const auto text = readWholeFile(file, iconsEntrySizeLimit);
            if (!text || !text.value())
                continue;
            // Only the icon is read, so the names' language does not matter.
            const auto entry = DesktopEntry::parse(**text, id, file.string(), std::string_view());
            if (!entry || entry->hidden)
                continue;
            auto icon = entry->icon;
            if (icon && icon->empty())
                icon.reset();
            if (entry->startupWMClass && !entry->startupWMClass->empty() && icon)
                byWindowClass_.try_emplace(lowercased(*entry->startupWMClass), *icon);
            byID_.emplace(std::move(id), std::move(icon));
        }
}

} // namespace wynfold::platform::x11
