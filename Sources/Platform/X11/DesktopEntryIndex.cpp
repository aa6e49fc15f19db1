/*
 * Keeps the installed desktop entries in memory and finds them by id, by file path or by window
 * class. Each lookup, and generation(), starts with refresh(), which compares the folders' change
 * times with those of the last reading and reloads on a difference. byID_ holds positions in
 * entries_ and matches_ holds pointers into it, so a reload clears all three together. A pointer
 * returned by entry() or matching() is therefore good only until a later call reloads.
 */
#include "Platform/X11/DesktopEntryIndex.h"

#include "WynfoldCore/Storage/FileReading.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>

namespace wynfold::platform::x11 {
namespace {

namespace fs = std::filesystem;

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string lowercased(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool equalIgnoringCase(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    // Absent or empty values match nothing. Only a is tested for being empty, as b must then equal
    // a non-empty text.
    return a && b && !a->empty() && lowercased(*a) == lowercased(*b);
}

// An entry is a short text file. Anything else in the folders (a FIFO that would block, a link
// to a device, a huge file) is passed over.
constexpr std::size_t entrySizeLimit = 1u << 20;

std::optional<std::string> readText(const fs::path& path) {
    auto bytes = readWholeFile(path, entrySizeLimit);
    // The read can fail, or succeed and hold nothing; both count as no text.
    if (!bytes || !bytes.value())
        return std::nullopt;
    return std::move(**bytes);
}

// The name of the program an entry runs: the first word of Exec, or TryExec, without its folder.
std::optional<std::string> programName(const DesktopEntry& entry) {
    // TryExec stands in only when Exec is absent, not when it is empty.
    const auto& command = entry.exec ? entry.exec : entry.tryExec;
    if (!command)
        return std::nullopt;
    // For the Exec value "/usr/bin/foo" %U, with its quotes, the first word loses them and then
    // its folder, leaving foo.
    std::string first = command->substr(0, command->find_first_of(" \t"));
    std::erase(first, '"');
    return fs::path(first).filename().string();
}

} // namespace

DesktopEntryIndex::DesktopEntryIndex(std::vector<fs::path> folders, std::string locale,
                                     const MonotonicClock& clock)
    : folders_(std::move(folders))
    , locale_(std::move(locale))
    , clock_(clock) {}

std::vector<fs::path> DesktopEntryIndex::standardFolders() {
    std::string dataHome = environment("XDG_DATA_HOME");
    if (dataHome.empty())
        dataHome = environment("HOME") + "/.local/share";
    std::string dataDirs = environment("XDG_DATA_DIRS");
    if (dataDirs.empty())
        dataDirs = "/usr/local/share:/usr/share";
    std::vector<fs::path> folders{fs::path(dataHome) / "applications"};
    std::stringstream list(dataDirs);
    // An empty element, as in "/a::/b", would otherwise become the relative folder "applications".
    for (std::string folder; std::getline(list, folder, ':');)
        if (!folder.empty())
            folders.push_back(fs::path(folder) / "applications");
    return folders;
}

std::string DesktopEntryIndex::standardLocale() {
    // An empty variable counts as unset, so an empty LC_ALL does not mask LANG.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (auto value = environment(name); !value.empty())
            return value;
    return "C";
}

std::vector<std::pair<fs::path, fs::file_time_type>> DesktopEntryIndex::folderTimes() const {
    std::vector<std::pair<fs::path, fs::file_time_type>> times;
    std::error_code error;
    for (const auto& folder : folders_) {
        // A missing folder is recorded too, with the time value that stands for an error, so that
        // its later creation shows as a difference.
        times.emplace_back(folder, fs::last_write_time(folder, error));
        // Subfolders get records of their own because adding or removing a file changes the time
        // of the directory that directly holds it, not of those above.
        for (auto it = fs::recursive_directory_iterator(folder, error);
             !error && it != fs::recursive_directory_iterator(); it.increment(error))
            if (it->is_directory(error))
                times.emplace_back(it->path(), fs::last_write_time(it->path(), error));
    }
    return times;
}

void DesktopEntryIndex::refresh() {
    const auto now = clock_.now();
    // After a look at 10.0 s, a call at 10.4 s returns here without touching the disk, and one at
    // 11.0 s looks again.
    if (loaded_ && checked_ && now - *checked_ < recheckInterval)
        return;
    checked_ = now;
    // Taken before any file is read: a folder that changes during the reading then differs at the
    // next look and is read again.
    auto times = folderTimes();
    if (loaded_ && times == times_)
        return;
    times_ = std::move(times);
    loaded_ = true;
    ++generation_;
    entries_.clear();
    byID_.clear();
    // Remembered misses must go as well as the pointers, since a new entry may match them.
    matches_.clear();
    std::set<std::string> seen;
    std::error_code error;
    for (const auto& folder : folders_) {
        std::vector<fs::path> files;
        for (auto it = fs::recursive_directory_iterator(folder, error);
             !error && it != fs::recursive_directory_iterator(); it.increment(error))
            if (it->path().extension() == DesktopEntry::fileSuffix && it->is_regular_file(error))
                files.push_back(it->path());
        // Directory iteration has no fixed order. Sorting settles which entry matching() meets
        // first, and which file wins when two in one folder share an id, as kde/foo.desktop and
        // kde-foo.desktop do.
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            auto id = DesktopEntry::fileID(folder, file);
            // The id is claimed before the file is read, so a hidden, unreadable or malformed file
            // still blocks that id in later folders.
            if (!seen.insert(id).second)
                continue; // an earlier folder has this id
            const auto text = readText(file);
            auto entry =
                text ? DesktopEntry::parse(*text, id, file.string(), locale_) : std::nullopt;
            if (!entry || entry->hidden)
                continue;
            // The size before the push is the new entry's position. Positions stay right when the
            // growing vector moves its elements; pointers would not.
            byID_.emplace(id, entries_.size());
            entries_.push_back(std::move(*entry));
        }
    }
}

std::uint64_t DesktopEntryIndex::generation() {
    refresh();
    return generation_;
}

const DesktopEntry* DesktopEntryIndex::entry(const std::string& id) {
    refresh();
    const auto found = byID_.find(id);
    return found == byID_.end() ? nullptr : &entries_[found->second];
}

std::optional<DesktopEntry> DesktopEntryIndex::entryAt(const std::string& path) {
    refresh();
    for (const auto& candidate : entries_)
        if (candidate.path == path)
            return candidate;
    const fs::path file(path);
    if (file.extension() != DesktopEntry::fileSuffix)
        return std::nullopt;
    const auto text = readText(file);
    if (!text)
        return std::nullopt;
    // With no base folder to count from, the id is the bare file name: kde/foo.desktop gives foo
    // here but kde-foo in the index. Hidden entries are not filtered out, so the caller has to
    // look at the flag.
    return DesktopEntry::parse(*text, file.stem().string(), path, locale_);
}

const DesktopEntry* DesktopEntryIndex::matching(const std::optional<std::string>& instanceName,
                                                const std::optional<std::string>& className) {
    refresh();
    const auto known = matches_.find({instanceName, className});
    // A null found here is a remembered miss, which spares searching all entries again for an
    // unknown class.
    if (known != matches_.end())
        return known->second;
    const auto namesEither = [&](const std::optional<std::string>& value) {
        return equalIgnoringCase(value, className) || equalIgnoringCase(value, instanceName);
    };
    const std::function<bool(const DesktopEntry&)> rules[] = {
        [&](const DesktopEntry& e) { return namesEither(e.startupWMClass); },
        [&](const DesktopEntry& e) { return namesEither(e.id); },
        [&](const DesktopEntry& e) { return namesEither(programName(e)); },
    };
    const auto found = [&]() -> const DesktopEntry* {
        // Rules are the outer loop, so a StartupWMClass match in the last entry beats an id match
        // in the first.
        for (const auto& rule : rules)
            for (const auto& candidate : entries_)
                if (rule(candidate))
                    return &candidate;
        return nullptr;
    }();
    matches_.emplace(MatchKey{instanceName, className}, found);
    return found;
}

} // namespace wynfold::platform::x11
