// The applications installed for the user: the desktop entries of the XDG data folders, read
// once and again whenever a folder changes; the folders' change times are looked at no more
// than once a second, however many lookups come. An entry in an earlier folder hides one with
// the same id in a later folder, and a hidden entry hides its id altogether.
#pragma once

#include "Platform/Time/MonotonicClock.h"
#include "Platform/X11/DesktopEntry.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace wynfold::platform::x11 {

class DesktopEntryIndex {
public:
    // `folders` are "applications" folders, most important first.
    // How long a look at the folders' change times holds.
    static constexpr Duration recheckInterval = std::chrono::seconds(1);

    DesktopEntryIndex(std::vector<std::filesystem::path> folders, std::string locale,
                      const MonotonicClock& clock);

    // $XDG_DATA_HOME/applications, then the "applications" folder of each of $XDG_DATA_DIRS,
    // with the XDG base-directory defaults for variables that are unset or empty.
    static std::vector<std::filesystem::path> standardFolders();
    // The messages locale from LC_ALL, LC_MESSAGES or LANG.
    static std::string standardLocale();

    const std::vector<std::filesystem::path>& folders() const { return folders_; }

    const DesktopEntry* entry(const std::string& id);
    // The entry in the file at `path`, also outside the folders; absent when it is not one.
    std::optional<DesktopEntry> entryAt(const std::string& path);
    // The entry of the app whose windows carry this WM_CLASS: the entry whose StartupWMClass
    // names the class, else whose id names it, else whose program is named like it, each
    // ignoring case, in folder order.
    const DesktopEntry* matching(const std::optional<std::string>& instanceName,
                                 const std::optional<std::string>& className);
    // Changes whenever the entries are read again, so that what was made from them can be
    // told to be current; looks at the folders as every lookup does.
    std::uint64_t generation();

private:
    // Reads the folders again when any of them changed since the last reading.
    void refresh();
    // What `matching` found for these classes since the last reading.
    using MatchKey = std::pair<std::optional<std::string>, std::optional<std::string>>;
    std::vector<std::pair<std::filesystem::path, std::filesystem::file_time_type>>
    folderTimes() const;

    std::vector<std::filesystem::path> folders_;
    std::string locale_;
    const MonotonicClock& clock_;
    std::optional<Instant> checked_; // when the change times were last looked at
    std::map<MatchKey, const DesktopEntry*> matches_;
    std::vector<std::pair<std::filesystem::path, std::filesystem::file_time_type>> times_;
    bool loaded_ = false;
    std::uint64_t generation_ = 0;
    std::vector<DesktopEntry> entries_; // in folder order, then by id
    std::map<std::string, std::size_t> byID_;
};

} // namespace wynfold::platform::x11
