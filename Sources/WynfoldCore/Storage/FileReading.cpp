/*
 * Reads a whole regular file into memory, up to a limit, and says in words why it could not. A
 * file that is not there is a success with no content, while a link to nothing, a folder or
 * device, a file over the limit and a system error are failures. The file is opened first and then
 * examined through its descriptor, so what is checked is what is read. `FileReadError` carries
 * only the details its kind needs, and its two texts are made from them.
 */
#include "WynfoldCore/Storage/FileReading.h"

#include "WynfoldCore/Storage/SymbolicLinks.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wynfold {
namespace {

// The error number comes in as an argument, so it is read before closing the descriptor can change
// `errno`.
Failure<FileReadError> systemFailure(const std::filesystem::path& path, int error) {
    return failure(FileReadError{path, FileReadError::Kind::system,
                                 std::error_code(error, std::generic_category())});
}

// Closes the descriptor on every way out.
struct Descriptor {
    // Must be an open descriptor: it is wrapped only after the open has succeeded.
    int number;
    ~Descriptor() { ::close(number); }
};

// Regular files and links have no case here, as the caller has opened the file, which follows
// links, and asks only when it is not regular.
std::filesystem::file_type typeOf(mode_t mode) {
    using std::filesystem::file_type;
    if (S_ISDIR(mode))
        return file_type::directory;
    if (S_ISFIFO(mode))
        return file_type::fifo;
    if (S_ISSOCK(mode))
        return file_type::socket;
    if (S_ISCHR(mode))
        return file_type::character;
    if (S_ISBLK(mode))
        return file_type::block;
    return file_type::unknown;
}

std::string kindOfThing(std::filesystem::file_type type) {
    using std::filesystem::file_type;
    switch (type) {
    case file_type::directory:
        return "a folder";
    case file_type::fifo:
        return "a named pipe";
    case file_type::socket:
        return "a socket";
    case file_type::character:
    case file_type::block:
        return "a device";
    default:
        return "something other than a file";
    }
}

// A path that is not there: a symbolic link to nothing stands there all the same.
Result<std::optional<std::string>, FileReadError>
missing(int folder, const std::filesystem::path& name, const std::filesystem::path& path) {
    struct stat status {};
    // Looks at the name itself without following it. If nothing is there, or it is no longer a
    // link, the answer is an empty optional, which is not an error.
    if (::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISLNK(status.st_mode))
        return std::optional<std::string>();
    return failure(FileReadError{.path = path,
                                 .kind = FileReadError::Kind::danglingLink,
                                 .linkTarget = linkDestination(path).value_or(path)});
}

// Only whole mebibytes are shortened: 2097152 becomes "2 MiB", but 1572864 stays "1572864 bytes".
std::string sizeText(std::size_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0)
        return std::to_string(bytes >> 20) + " MiB";
    return std::to_string(bytes) + " bytes";
}

} // namespace

std::string FileReadError::description() const {
    switch (kind) {
    case Kind::system:
        return path.string() + ": " + code.message();
    case Kind::notRegularFile:
        return path.string() + ": not a regular file";
    case Kind::tooLarge:
        return path.string() + ": larger than " + sizeText(limit);
    case Kind::danglingLink:
        return path.string() + ": a link to " + linkTarget.string() + ", which is missing";
    }
    return path.string();
}

// A full sentence for the user, where `description` gives a short form without a full stop.
std::string FileReadError::reason() const {
    const auto file = path.string();
    switch (kind) {
    case Kind::system:
        // Both errors mean access was refused, so they get a plain sentence in place of the
        // system's message.
        if (code == std::errc::permission_denied || code == std::errc::operation_not_permitted)
            return "Wynfold may not read " + file + ".";
        return file + " could not be opened (" + code.message() + ").";
    case Kind::notRegularFile:
        return file + " is " + kindOfThing(type) + ", not a file.";
    case Kind::tooLarge:
        return file + " is larger than " + sizeText(limit) + ", the most Wynfold reads.";
    case Kind::danglingLink:
        return file + " is a link to " + linkTarget.string() + ", which is missing.";
    }
    return description() + ".";
}

Result<std::optional<std::string>, FileReadError> readWholeFile(const std::filesystem::path& path,
                                                                std::size_t limit) {
    // `AT_FDCWD` makes a relative path start from the working folder, as a plain open would.
    return readWholeFileIn(AT_FDCWD, path, path, limit);
}

// `name` is what gets opened, relative to `folder`. `path` is the full form, used in errors and to
// find where a dangling link leads.
Result<std::optional<std::string>, FileReadError> readWholeFileIn(int folder,
                                                                  const std::filesystem::path& name,
                                                                  const std::filesystem::path& path,
                                                                  std::size_t limit) {
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
    const int number = ::openat(folder, name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (number < 0) {
        // Also the result when a link's target is missing, which `missing` tells apart from no
        // file at all.
        if (errno == ENOENT)
            return missing(folder, name, path);
        return systemFailure(path, errno);
    }
    const Descriptor descriptor{number};
    struct stat status {};
    if (::fstat(descriptor.number, &status) != 0)
        return systemFailure(path, errno);
    // Opening a folder for reading succeeds, so it is turned away here and not by the open.
    if (!S_ISREG(status.st_mode))
        return failure(FileReadError{.path = path,
                                     .kind = FileReadError::Kind::notRegularFile,
                                     .type = typeOf(status.st_mode)});

    // Whether the file is too large is decided by what is read, never by the size the file
    // system gave a moment before: the file may grow or shrink in between. Reading stops one byte
    // past the limit, so a file of any size costs at most that much.
    const std::size_t wanted = limit + 1;
    std::string content;
    // The reported size is only a hint for the allocation, kept between zero and `wanted`. A wrong
    // one costs at most a reallocation or some spare room.
    content.reserve(std::min(static_cast<std::size_t>(std::max<off_t>(status.st_size, 0)), wanted));
    char buffer[65536];
    while (content.size() < wanted) {
        // With a limit of 100000, full reads ask for 65536 bytes and then 34465, which makes
        // 100001 and ends the loop.
        const auto count =
            ::read(descriptor.number, buffer, std::min(sizeof buffer, wanted - content.size()));
        // A signal interrupted the read before any data came, so it is tried again.
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return systemFailure(path, errno);
        // Zero means the end of the file. A short read does not, so the loop goes on after one.
        if (count == 0)
            break;
        content.append(buffer, static_cast<std::size_t>(count));
    }
    // A file of exactly `limit` bytes passes, and the one extra byte is what shows a larger one.
    // No partial content is returned.
    if (content.size() > limit)
        return failure(FileReadError{path, FileReadError::Kind::tooLarge, {}, limit});
    return std::optional<std::string>(std::move(content));
}

} // namespace wynfold
