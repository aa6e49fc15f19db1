#include "Wynfold/Updates/Feed/SafeExtraction.h"

#include "Wynfold/Updates/Feed/NothingInstalled.h"

#include <algorithm>
#include <archive.h>
#include <archive_entry.h>
#include <deque>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace wynfold {

namespace {

using ArchiveReader = std::unique_ptr<archive, decltype(&archive_read_free)>;
using ArchiveWriter = std::unique_ptr<archive, decltype(&archive_write_free)>;

std::string refused(const std::string& reason) {
    return reason + notInstalled;
}

// A relative path without "." or ".." steps, or nothing.
std::optional<std::filesystem::path> insidePath(std::string_view name) {
    while (name.starts_with("./"))
        name.remove_prefix(2);
    if (name.empty() || name.starts_with('/'))
        return std::nullopt;
    const std::filesystem::path path(name);
    for (const auto& step : path) {
        if (step == "..")
            return std::nullopt;
    }
    return path.lexically_normal();
}

// Whether a link at `entry` pointing at `target` stays inside the folder, read on its own.
bool targetStaysInside(const std::filesystem::path& entry, std::string_view target) {
    if (target.empty() || target.starts_with('/'))
        return false;
    const auto resolved = (entry.parent_path() / std::filesystem::path(target)).lexically_normal();
    return !resolved.empty() && *resolved.begin() != "..";
}

// Whether the link at `link` (relative to `root`) leads to a place inside `root` when it is
// followed step by step through the links unpacked there, as the kernel would follow it. Any
// step above `root`, even one that comes back down, counts as leaving it.
bool linkStaysInside(const std::filesystem::path& root, const std::filesystem::path& link) {
    std::vector<std::string> at; // where the walk stands, below root
    for (const auto& step : link.parent_path())
        at.push_back(step.string());
    std::deque<std::string> ahead{link.filename().string()};
    // The kernel's own limit of links in one path.
    int linksFollowed = 0;
    while (!ahead.empty()) {
        const auto step = std::move(ahead.front());
        ahead.pop_front();
        if (step.empty() || step == ".")
            continue;
        if (step == "..") {
            if (at.empty())
                return false;
            at.pop_back();
            continue;
        }
        auto here = root;
        for (const auto& part : at)
            here /= part;
        here /= step;
        struct stat status {};
        if (::lstat(here.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            at.push_back(step);
            continue;
        }
        if (++linksFollowed > 40)
            return false;
        std::error_code error;
        const auto target = std::filesystem::read_symlink(here, error);
        if (error || target.empty() || target.is_absolute())
            return false;
        // The target is read from the link's own folder, which is where the walk stands.
        std::vector<std::string> steps;
        for (const auto& part : target)
            steps.push_back(part.string());
        ahead.insert(ahead.begin(), steps.begin(), steps.end());
    }
    return true;
}

// Whether every link below `root` stays inside it, checked once everything is unpacked, so
// that a link unpacked later cannot change where an earlier one leads.
bool everyLinkStaysInside(const std::filesystem::path& root) {
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator entry(root, error), end;
         !error && entry != end; entry.increment(error)) {
        if (entry->is_symlink(error) &&
            !linkStaysInside(root, entry->path().lexically_relative(root)))
            return false;
    }
    return !error;
}

std::optional<std::string> entryProblem(archive_entry* entry,
                                        const std::optional<std::filesystem::path>& path) {
    if (!path)
        return "The update contains a file outside its folder.";
    if (archive_entry_hardlink(entry))
        return "The update contains a hard link, which Wynfold does not install.";
    switch (archive_entry_filetype(entry)) {
    case AE_IFREG:
    case AE_IFDIR:
        return std::nullopt;
    case AE_IFLNK: {
        const char* target = archive_entry_symlink(entry);
        if (!target || !targetStaysInside(*path, target))
            return "The update contains a link that leads outside its folder.";
        return std::nullopt;
    }
    default:
        return "The update contains a device or special file.";
    }
}

} // namespace

Result<void, std::string> extractUpdateArchive(const std::filesystem::path& archivePath,
                                               const std::filesystem::path& folder,
                                               const std::function<void(double)>& progress,
                                               const UnpackLimits& limits) {
    std::error_code error;
    const auto total = std::filesystem::file_size(archivePath, error);
    ArchiveReader reader(archive_read_new(), &archive_read_free);
    archive_read_support_filter_gzip(reader.get());
    archive_read_support_filter_xz(reader.get());
    archive_read_support_format_tar(reader.get());
    if (archive_read_open_filename(reader.get(), archivePath.c_str(), 64 * 1024) != ARCHIVE_OK)
        return failure(refused("The update archive could not be opened."));
    ArchiveWriter writer(archive_write_disk_new(), &archive_write_free);
    // The library's own guards stand behind ours; entries are written under the folder's full
    // path, so its guard against absolute paths cannot be used.
    archive_write_disk_set_options(writer.get(), ARCHIVE_EXTRACT_PERM |
                                                     ARCHIVE_EXTRACT_SECURE_SYMLINKS |
                                                     ARCHIVE_EXTRACT_SECURE_NODOTDOT);
    const std::string tooLarge = "The update unpacks to more than Wynfold accepts.";
    std::uint64_t unpacked = 0;
    std::uint64_t entries = 0;
    archive_entry* entry = nullptr;
    while (true) {
        const int status = archive_read_next_header(reader.get(), &entry);
        if (status == ARCHIVE_EOF)
            break;
        if (status != ARCHIVE_OK)
            return failure(refused("The update archive is damaged."));
        const char* name = archive_entry_pathname(entry);
        const auto path = name ? insidePath(name) : std::nullopt;
        if (const auto problem = entryProblem(entry, path))
            return failure(refused(*problem));
        // The size a header declares counts before a byte is written; the data written counts
        // as it comes, a sparse file's holes included.
        const auto declared = archive_entry_size_is_set(entry) && archive_entry_size(entry) > 0
                                  ? static_cast<std::uint64_t>(archive_entry_size(entry))
                                  : 0;
        if (++entries > limits.entries || declared > limits.bytes - unpacked)
            return failure(refused(tooLarge));
        const auto target = (folder / *path).string();
        archive_entry_set_pathname(entry, target.c_str());
        // Set-user-id bits and the archive's owners are not for a program the user runs.
        archive_entry_set_perm(entry, archive_entry_perm(entry) & 0755);
        if (archive_write_header(writer.get(), entry) != ARCHIVE_OK)
            return failure(refused("The update could not be unpacked."));
        const void* block = nullptr;
        size_t size = 0;
        la_int64_t offset = 0;
        int read = ARCHIVE_OK;
        std::uint64_t entrySize = declared;
        while ((read = archive_read_data_block(reader.get(), &block, &size, &offset)) ==
               ARCHIVE_OK) {
            if (offset < 0)
                return failure(refused("The update archive is damaged."));
            const auto end = static_cast<std::uint64_t>(offset) + size;
            if (end > limits.bytes - unpacked)
                return failure(refused(tooLarge));
            entrySize = std::max(entrySize, end);
            if (archive_write_data_block(writer.get(), block, size, offset) != ARCHIVE_OK)
                return failure(refused("The update could not be unpacked."));
        }
        if (read != ARCHIVE_EOF || archive_write_finish_entry(writer.get()) != ARCHIVE_OK)
            return failure(refused("The update archive is damaged."));
        unpacked += entrySize;
        if (total > 0 && progress)
            progress(static_cast<double>(archive_filter_bytes(reader.get(), -1)) /
                     static_cast<double>(total));
    }
    if (archive_write_close(writer.get()) != ARCHIVE_OK)
        return failure(refused("The update could not be unpacked."));
    if (!everyLinkStaysInside(folder))
        return failure(refused("The update contains a link that leads outside its folder."));
    return {};
}

} // namespace wynfold
