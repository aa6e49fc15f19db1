#include "WynfoldCore/Storage/FileReading.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace wynfold {

Result<std::optional<std::string>, FileReadError> readWholeFile(const std::filesystem::path& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        if (errno == ENOENT)
            return std::optional<std::string>();
        return failure(FileReadError{path, std::error_code(errno, std::generic_category())});
    }
    std::string content;
    char buffer[65536];
    while (true) {
        const auto count = ::read(descriptor, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            const int error = errno;
            ::close(descriptor);
            return failure(FileReadError{path, std::error_code(error, std::generic_category())});
        }
        if (count == 0)
            break;
        content.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(descriptor);
    return std::optional<std::string>(std::move(content));
}

} // namespace wynfold
