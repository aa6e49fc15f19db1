// Reads a stored file whole, telling "there is no file" from "the file could not be read". Only
// a regular file of bounded size is read: a FIFO, a device or a folder in its place, a file
// larger than the caller's limit, or a symbolic link to nothing, is unreadable and left as it
// is.
#pragma once

#include "WynfoldCore/Foundation/Result.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace wynfold {

// The size limits of the files the system keeps: its setups may grow large, the rest are small.
inline constexpr std::size_t largeStoredFileLimit = 64u << 20; // 64 MiB
inline constexpr std::size_t smallStoredFileLimit = 1u << 20;  // 1 MiB

struct FileReadError {
    enum class Kind {
        system,         // the file system refused (see `code`)
        notRegularFile, // a FIFO, a device, a socket or a folder stands at the path
        tooLarge,       // the file holds more than the limit
        danglingLink,   // a symbolic link whose target is missing (a folder not mounted, say)
    };

    std::filesystem::path path;
    Kind kind = Kind::system;
    std::error_code code;  // for `system`
    std::size_t limit = 0; // for `tooLarge`, in bytes
    // For `notRegularFile`: what stands there, as the path leads (through links).
    std::filesystem::file_type type = std::filesystem::file_type::unknown;
    std::filesystem::path linkTarget; // for `danglingLink`: the missing file it leads to

    // For diagnostics: the path and what is wrong.
    std::string description() const;
    // Why, in one sentence for the user that names the file, to follow the sentence that says
    // what could not be read.
    std::string reason() const;
};

// The file's bytes, or absent when nothing stands at the path (not even a link). Opening never
// blocks and a symbolic link is followed only to a regular file. A file that holds more than
// `limit` bytes is refused, as found by reading: at most `limit` + 1 bytes are read.
Result<std::optional<std::string>, FileReadError> readWholeFile(const std::filesystem::path& path,
                                                                std::size_t limit);
// The same read of `name` in the folder open as `folder` (a descriptor of a folder, or AT_FDCWD):
// a file writer that holds its folder open reads what it would replace there and nowhere else.
// What goes wrong names the file as `shown`.
Result<std::optional<std::string>, FileReadError>
readWholeFileIn(int folder, const std::filesystem::path& name, const std::filesystem::path& shown,
                std::size_t limit);

} // namespace wynfold
