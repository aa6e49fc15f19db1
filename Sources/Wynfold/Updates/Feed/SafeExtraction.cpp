#include "Wynfold/Updates/Feed/SafeExtraction.h"

#include <archive.h>
#include <archive_entry.h>
#include <memory>

namespace wynfold {

namespace {

using ArchiveReader = std::unique_ptr<archive, decltype(&archive_read_free)>;
using ArchiveWriter = std::unique_ptr<archive, decltype(&archive_write_free)>;

const char* const notInstalled = " Nothing was installed.";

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

// Whether a link at `entry` pointing at `target` stays inside the folder.
bool linkStaysInside(const std::filesystem::path& entry, std::string_view target) {
    if (target.empty() || target.starts_with('/'))
        return false;
    const auto resolved = (entry.parent_path() / std::filesystem::path(target)).lexically_normal();
    return !resolved.empty() && *resolved.begin() != "..";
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
        if (!target || !linkStaysInside(*path, target))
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
                                               const std::function<void(double)>& progress) {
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
        while ((read = archive_read_data_block(reader.get(), &block, &size, &offset)) ==
               ARCHIVE_OK) {
            if (archive_write_data_block(writer.get(), block, size, offset) != ARCHIVE_OK)
                return failure(refused("The update could not be unpacked."));
        }
        if (read != ARCHIVE_EOF || archive_write_finish_entry(writer.get()) != ARCHIVE_OK)
            return failure(refused("The update archive is damaged."));
        if (total > 0 && progress)
            progress(static_cast<double>(archive_filter_bytes(reader.get(), -1)) /
                     static_cast<double>(total));
    }
    if (archive_write_close(writer.get()) != ARCHIVE_OK)
        return failure(refused("The update could not be unpacked."));
    return {};
}

} // namespace wynfold
