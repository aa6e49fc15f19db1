#include "WynfoldCore/Storage/WynfoldPersistence.h"

#include "WynfoldCore/Foundation/UUID.h"
#include "WynfoldCore/Storage/FileReading.h"
#include "WynfoldCore/Storage/SymbolicLinks.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>
#include <vector>

namespace wynfold {
namespace {

namespace fs = std::filesystem;

constexpr mode_t privateFolderMode = 0700;
constexpr mode_t privateFileMode = 0600;

Failure<PersistenceError> fail(PersistenceError::Stage stage, std::string detail, int errorNumber) {
    return failure(PersistenceError{stage, std::move(detail),
                                    std::error_code(errorNumber, std::generic_category())});
}

bool holdsOnlyFiniteNumbers(const nlohmann::json& value) {
    if (value.is_number_float())
        return std::isfinite(value.get<double>());
    if (value.is_structured())
        for (const auto& element : value)
            if (!holdsOnlyFiniteNumbers(element))
                return false;
    return true;
}

// Writes the pieces in order, as many at once as the system takes.
bool writeAll(int descriptor, std::span<const std::string_view> pieces) {
    std::vector<iovec> vectors;
    vectors.reserve(pieces.size());
    for (const auto piece : pieces)
        if (!piece.empty())
            vectors.push_back(iovec{const_cast<char*>(piece.data()), piece.size()});
    std::size_t next = 0;
    while (next < vectors.size()) {
        const auto count = std::min<std::size_t>(vectors.size() - next, IOV_MAX);
        const auto result = ::writev(descriptor, vectors.data() + next, static_cast<int>(count));
        if (result < 0 && errno == EINTR)
            continue;
        if (result <= 0) {
            if (result == 0)
                errno = EIO;
            return false;
        }
        // A short write ends inside a piece: the rest of it goes next.
        auto written = static_cast<std::size_t>(result);
        while (next < vectors.size() && written >= vectors[next].iov_len)
            written -= vectors[next++].iov_len;
        if (written > 0) {
            vectors[next].iov_base = static_cast<char*>(vectors[next].iov_base) + written;
            vectors[next].iov_len -= written;
        }
    }
    return true;
}

// Syncs the folder so that the rename itself survives a crash. Some file systems refuse to
// sync a folder; the new file is in place all the same, so that is not a failure.
void syncFolder(const fs::path& folder) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    ::fsync(descriptor);
    ::close(descriptor);
}

// A link put in place of a stored file may lead to any file the user can write: it is replaced
// only when the start-up reader would have taken it, or when nothing stands there yet.
Result<void, PersistenceError> checkLinkedFile(const fs::path& link, const fs::path& destination,
                                               const StoredFileKind& kind) {
    const auto refuse = [&](const std::string& cause) {
        return failure(
            PersistenceError{.stage = PersistenceError::Stage::linkRefused,
                             .detail = link.string(),
                             .refusal = link.string() + " is a link to " + destination.string() +
                                        ", which does not read as " + kind.name +
                                        ", so Wynfold left both as they were. " + cause});
    };
    const auto bytes = readWholeFile(destination, kind.sizeLimit);
    if (!bytes)
        return refuse(bytes.error().reason());
    if (!*bytes)
        return {};
    if (const auto fault = kind.fault(**bytes))
        return refuse(fault->reason(destination));
    return {};
}

constexpr std::string_view temporarySuffix = ".tmp";

Result<void, PersistenceError> replaceAtomically(std::span<const std::string_view> pieces,
                                                 const fs::path& target) {
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const fs::path temporary =
        folder / ("." + target.filename().string() + "." + UUID::random().uuidString() +
                  std::string(temporarySuffix));

    const int descriptor =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, privateFileMode);
    if (descriptor < 0)
        return fail(PersistenceError::Stage::writing, temporary.string(), errno);

    const auto abandon = [&](int error) {
        ::close(descriptor);
        ::unlink(temporary.c_str());
        return fail(PersistenceError::Stage::writing, target.string(), error);
    };
    if (!writeAll(descriptor, pieces) || ::fsync(descriptor) != 0)
        return abandon(errno);
    if (::close(descriptor) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return fail(PersistenceError::Stage::writing, target.string(), error);
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return fail(PersistenceError::Stage::writing, target.string(), error);
    }
    syncFolder(folder);
    return {};
}

} // namespace

Result<std::string, PersistenceError> WynfoldPersistence::encode(const nlohmann::json& value) {
    if (!holdsOnlyFiniteNumbers(value))
        return failure(PersistenceError{PersistenceError::Stage::encoding, "a number is not finite",
                                        std::error_code()});
    // Text that is not valid UTF-8 (a window title from a misbehaving app) is written with
    // replacement characters rather than failing the whole file.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

Result<void, PersistenceError>
WynfoldPersistence::write(const nlohmann::json& value, const fs::path& target,
                          const std::optional<StoredFileKind>& kind) {
    auto bytes = encode(value);
    if (!bytes)
        return failure(bytes.error());
    return writeBytes(*bytes, target, kind);
}

Result<void, PersistenceError>
WynfoldPersistence::writeBytes(std::string_view bytes, const fs::path& target,
                               const std::optional<StoredFileKind>& kind) {
    return writePieces(std::span(&bytes, 1), target, kind);
}

Result<void, PersistenceError>
WynfoldPersistence::writePieces(std::span<const std::string_view> pieces, const fs::path& target,
                                const std::optional<StoredFileKind>& kind) {
    if (auto folders = createFolders(target.parent_path()); !folders)
        return folders;
    const auto destination = linkDestination(target);
    if (!destination)
        return fail(PersistenceError::Stage::writing, target.string(), ELOOP);
    if (*destination == target)
        return replaceAtomically(pieces, target);
    // A stored file that is a symbolic link (into a synced folder, say) stays one: the file it
    // leads to is replaced, in its own folder. That folder is never made here: a folder that is
    // missing may be one not mounted yet, and a file made in its place would fork the user's.
    struct stat status {};
    if (::stat(destination->parent_path().c_str(), &status) != 0)
        return fail(PersistenceError::Stage::writing, destination->string(), errno);
    if (!S_ISDIR(status.st_mode))
        return fail(PersistenceError::Stage::writing, destination->string(), ENOTDIR);
    if (kind)
        if (auto taken = checkLinkedFile(target, *destination, *kind); !taken)
            return taken;
    if (::lstat(destination->c_str(), &status) == 0 && !S_ISREG(status.st_mode))
        return fail(PersistenceError::Stage::writing, destination->string(),
                    S_ISDIR(status.st_mode) ? EISDIR : EINVAL);
    return replaceAtomically(pieces, *destination);
}

Result<void, PersistenceError> WynfoldPersistence::createFolders(const fs::path& folder) {
    // Top down, so that only the folders made here get the private mode.
    fs::path current;
    for (const auto& component : folder) {
        current /= component;
        if (current.empty() || current == current.root_path())
            continue;
        if (::mkdir(current.c_str(), privateFolderMode) == 0)
            continue;
        const int error = errno;
        struct stat status {};
        if (error == EEXIST && ::stat(current.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
            continue;
        return fail(PersistenceError::Stage::folderCreation, current.string(),
                    error == EEXIST ? ENOTDIR : error);
    }
    return {};
}

bool WynfoldPersistence::isTemporaryFileName(std::string_view name) {
    constexpr std::size_t uuidLength = 36;
    // "." + at least one character of the file's name + "." + UUID + ".tmp"
    if (name.size() < 2 + 1 + uuidLength + temporarySuffix.size() || name.front() != '.' ||
        !name.ends_with(temporarySuffix))
        return false;
    const auto uuidStart = name.size() - temporarySuffix.size() - uuidLength;
    if (name[uuidStart - 1] != '.')
        return false;
    const auto uuid = name.substr(uuidStart, uuidLength);
    const auto parsed = UUID::parse(uuid);
    return parsed && parsed->uuidString() == uuid;
}

std::size_t WynfoldPersistence::removeStaleTemporaryFiles(const fs::path& folder) {
    std::size_t removed = 0;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (!isTemporaryFileName(entry->path().filename().string()))
            continue;
        // A link or a folder of that name is not one of ours: leave it.
        struct stat status {};
        if (::lstat(entry->path().c_str(), &status) != 0 || !S_ISREG(status.st_mode))
            continue;
        if (::unlink(entry->path().c_str()) == 0)
            ++removed;
    }
    return removed;
}

} // namespace wynfold
