// The Chromium family of browsers as one app. Its desktop entries (google-chrome, chromium,
// chromium-browser) all stand for the browser the saved setups know as "com.google.Chrome", so a
// setup saved with one of them restores with whichever is installed; each keeps its profiles in
// its own folder under $XDG_CONFIG_HOME.
#pragma once

#include "Platform/X11/DesktopEntry.h"
#include "Platform/X11/DesktopEntryIndex.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace wynfold::platform::x11::browserFamily {

// The app id the whole family reports.
inline constexpr const char* bundleID = "com.google.Chrome";

// One browser of the family: its desktop entry's id and the folder under $XDG_CONFIG_HOME that
// holds its "Local State" and one folder per profile.
struct Member {
    std::string_view entryID;
    std::string_view dataFolderName;
};

// In the order the entry to open is chosen when no browser has kept data yet.
inline constexpr Member members[] = {
    {"google-chrome", "google-chrome"},
    {"chromium", "chromium"},
    {"chromium-browser", "chromium"}, // the same browser under another distribution's name
};

// The member whose entry has this id; absent for every other app.
std::optional<Member> member(std::string_view entryID);

// The app id of the app an entry opens: the family's for its members, else the entry's id.
std::string bundleIDOf(const DesktopEntry& entry);

// $XDG_CONFIG_HOME, else ~/.config.
std::filesystem::path standardConfigHome();

// The installed entry of the family to open: the first whose data folder already holds
// "Local State" (the browser the user has run), else the first installed one in member order.
// Absent when none is installed. A copy: a later lookup may read the folders again.
std::optional<DesktopEntry> installedEntry(DesktopEntryIndex& entries,
                                           const std::filesystem::path& configHome);

// Where the browser of `entry` keeps its data; absent for an entry outside the family.
std::optional<std::filesystem::path> dataFolder(const DesktopEntry& entry,
                                                const std::filesystem::path& configHome);

} // namespace wynfold::platform::x11::browserFamily
