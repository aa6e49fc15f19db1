#include "WynfoldCore/Storage/FileReading.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wynfold {
namespace {

Failure<FileReadError> systemFailure(const std::filesystem::path& path, int error) {
    return failure(FileReadError{path, FileReadError::Kind::system,
                                 std::error_code(error, std::generic_category())});
}

// Closes the descriptor on every way out.
struct Descriptor {
    int number;
    ~Descriptor() { ::close(number); }
};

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
    }
    return path.string();
}

Result<std::optional<std::string>, FileReadError> readWholeFile(const std::filesystem::path& path,
                                                                std::size_t limit) {
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
    const int number = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (number < 0) {
        if (errno == ENOENT)
            return std::optional<std::string>();
        return systemFailure(path, errno);
    }
    const Descriptor descriptor{number};
    struct stat status {};
    if (::fstat(descriptor.number, &status) != 0)
        return systemFailure(path, errno);
    if (!S_ISREG(status.st_mode))
        return failure(FileReadError{path, FileReadError::Kind::notRegularFile});

    // Whether the file is too large is decided by what is read, never by the size the file
    // system gave a moment before: the file may grow or shrink in between. Reading stops one byte
    // past the limit, so a file of any size costs at most that much.
    const std::size_t wanted = limit + 1;
    std::string content;
    content.reserve(std::min(static_cast<std::size_t>(std::max<off_t>(status.st_size, 0)), wanted));
    char buffer[65536];
    while (content.size() < wanted) {
        const auto count =
            ::read(descriptor.number, buffer, std::min(sizeof buffer, wanted - content.size()));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return systemFailure(path, errno);
        if (count == 0)
            break;
        content.append(buffer, static_cast<std::size_t>(count));
    }
    if (content.size() > limit)
        return failure(FileReadError{path, FileReadError::Kind::tooLarge, {}, limit});
    return std::optional<std::string>(std::move(content));
}

} // namespace wynfold
