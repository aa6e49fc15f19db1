#include "WynfoldCore/Storage/UnreadableFileKeeping.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace wynfold {
namespace {

// More kept copies than this would mean something renames our files in a loop.
constexpr int keptNameLimit = 1000;

std::filesystem::path keptName(const std::filesystem::path& file, int number) {
    auto name = file.string() + ".unreadable";
    if (number > 1)
        name += "-" + std::to_string(number);
    return name;
}

// Renames without ever replacing what stands at `to`; false with errno set otherwise.
bool renameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the flag: a hard link fails just as well when `to` exists.
    if (::link(from.c_str(), to.c_str()) != 0)
        return false;
    ::unlink(from.c_str());
    return true;
}

} // namespace

Result<std::optional<std::filesystem::path>, PersistenceError>
keepUnreadableFile(const std::filesystem::path& file) {
    for (int number = 1; number <= keptNameLimit; ++number) {
        const auto kept = keptName(file, number);
        if (renameWithoutReplacing(file, kept))
            return std::optional(kept);
        if (errno == ENOENT)
            return std::optional<std::filesystem::path>();
        if (errno != EEXIST && errno != ENOTEMPTY)
            return failure(PersistenceError{PersistenceError::Stage::writing,
                                            "could not keep the unreadable " + file.string(),
                                            std::error_code(errno, std::generic_category())});
    }
    return failure(PersistenceError{PersistenceError::Stage::writing,
                                    "could not keep the unreadable " + file.string(),
                                    std::error_code(EEXIST, std::generic_category())});
}

} // namespace wynfold
