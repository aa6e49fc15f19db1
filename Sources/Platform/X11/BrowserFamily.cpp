/*
 * Treats several desktop entry ids as one app and picks the installed entry that stands for it.
 * member() is a linear search of the members table, and both the reported app id and the data
 * folder come from its answer. installedEntry() walks the same table in order, asking the index
 * what is installed and the disk what has been used.
 */
#include "Platform/X11/BrowserFamily.h"

#include <cstdlib>

namespace wynfold::platform::x11::browserFamily {
namespace {

namespace fs = std::filesystem;

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// With the error_code overload a missing or unreadable folder answers false instead of throwing.
bool holdsLocalState(const fs::path& folder) {
    std::error_code error;
    return fs::is_regular_file(folder / "Local State", error);
}

} // namespace

std::optional<Member> member(std::string_view entryID) {
    for (const auto& candidate : members)
        if (candidate.entryID == entryID)
            return candidate;
    return std::nullopt;
}

std::string bundleIDOf(const DesktopEntry& entry) {
    return member(entry.id) ? bundleID : entry.id;
}

fs::path standardConfigHome() {
    // Relative values are invalid by the base-directory rules and count as unset.
    if (const auto configHome = environment("XDG_CONFIG_HOME");
        !configHome.empty() && fs::path(configHome).is_absolute())
        return configHome;
    return fs::path(environment("HOME")) / ".config";
}

std::optional<DesktopEntry> installedEntry(DesktopEntryIndex& entries, const fs::path& configHome) {
    std::optional<DesktopEntry> first;
    for (const auto& candidate : members) {
        const DesktopEntry* entry = entries.entry(std::string(candidate.entryID));
        if (!entry)
            continue;
        if (holdsLocalState(configHome / candidate.dataFolderName))
            return *entry;
        // Copied, not kept as a pointer: the next entries.entry() call may reload the index and
        // destroy the entry.
        if (!first)
            first = *entry;
    }
    return first;
}

std::optional<fs::path> dataFolder(const DesktopEntry& entry, const fs::path& configHome) {
    const auto found = member(entry.id);
    if (!found)
        return std::nullopt;
    return configHome / found->dataFolderName;
}

} // namespace wynfold::platform::x11::browserFamily
