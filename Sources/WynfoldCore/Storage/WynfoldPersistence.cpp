#include "WynfoldCore/Storage/WynfoldPersistence.h"

#include "WynfoldCore/Foundation/UUID.h"
#include "WynfoldCore/Storage/FileReading.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>
#include <utility>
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

// A folder held open, closed when it goes. Reading, writing and renaming through it reach that
// folder even after it was renamed and another one put at its path.
class OpenFolder {
public:
    // `path` opened relative to `base` (a folder's descriptor or AT_FDCWD); the error number
    // when it is no folder or cannot be opened.
    static Result<OpenFolder, int> open(int base, const fs::path& path) {
        const int descriptor =
            ::openat(base, path.empty() ? "." : path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (descriptor < 0)
            return failure(errno);
        return OpenFolder(descriptor);
    }
    OpenFolder(OpenFolder&& other) noexcept
        : descriptor_(std::exchange(other.descriptor_, -1)) {}
    OpenFolder& operator=(OpenFolder&& other) noexcept {
        std::swap(descriptor_, other.descriptor_);
        return *this;
    }
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;
    ~OpenFolder() {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }
    int descriptor() const { return descriptor_; }

private:
    explicit OpenFolder(int descriptor)
        : descriptor_(descriptor) {}
    int descriptor_ = -1;
};

// A file's place: its folder, held open, and its name there. `shown` is its path for messages.
struct Place {
    OpenFolder folder;
    std::string name;
    fs::path shown;
    bool throughLink = false; // reached by following a symbolic link
};

// As many links as the kernel follows before it gives up.
constexpr int linkLimit = 40;

// The link's target, or absent when `name` is no link (or nothing) in `folder`.
Result<std::optional<fs::path>, int> readLink(int folder, const std::string& name) {
    std::string target(PATH_MAX, '\0');
    const auto length = ::readlinkat(folder, name.c_str(), target.data(), target.size());
    if (length < 0) {
        if (errno == EINVAL || errno == ENOENT)
            return std::optional<fs::path>();
        return failure(errno);
    }
    target.resize(static_cast<std::size_t>(length));
    return std::optional<fs::path>(target);
}

// Where the chain of symbolic links that starts at `start` ends, each link read through the
// folder that holds it: a folder put at a path meanwhile is never followed into. A relative
// target is relative to the folder of the link that names it, and its folders lead where the
// kernel takes them. Nothing need stand at the end.
Result<Place, PersistenceError> followLinks(Place start) {
    auto place = std::move(start);
    for (int followed = 0; followed <= linkLimit; ++followed) {
        auto target = readLink(place.folder.descriptor(), place.name);
        if (!target)
            return fail(PersistenceError::Stage::writing, place.shown.string(), target.error());
        if (!*target)
            return place;
        const auto& next = **target;
        const auto shown = next.is_absolute() ? next : place.shown.parent_path() / next;
        const auto name = next.filename().string();
        // A link to a folder ("…/", ".", "..") leads to nothing a file can replace.
        if (name.empty() || name == "." || name == "..")
            return fail(PersistenceError::Stage::writing, shown.string(), EISDIR);
        auto folder = OpenFolder::open(next.is_absolute() ? AT_FDCWD : place.folder.descriptor(),
                                       next.parent_path());
        if (!folder)
            return fail(PersistenceError::Stage::writing, shown.string(), folder.error());
        place = Place{std::move(folder).value(), name, shown, true};
    }
    return fail(PersistenceError::Stage::writing, place.shown.string(), ELOOP);
}

// A link put in place of a stored file may lead to any file the user can write: it is replaced
// only when the start-up reader would have taken it, or when nothing stands there yet.
Result<void, PersistenceError> checkLinkedFile(const fs::path& link, const Place& destination,
                                               const StoredFileKind& kind) {
    const auto refuse = [&](const std::string& cause) {
        return failure(PersistenceError{
            .stage = PersistenceError::Stage::linkRefused,
            .detail = link.string(),
            .refusal = link.string() + " is a link to " + destination.shown.string() +
                       ", which does not read as " + kind.name +
                       ", so Wynfold left both as they were. " + cause});
    };
    const auto bytes = readWholeFileIn(destination.folder.descriptor(), destination.name,
                                       destination.shown, kind.sizeLimit);
    if (!bytes)
        return refuse(bytes.error().reason());
    if (!*bytes)
        return {};
    if (const auto fault = kind.fault(**bytes))
        return refuse(fault->reason(destination.shown));
    return {};
}

constexpr std::string_view temporarySuffix = ".tmp";

// Writes the pieces into a new temporary file beside the place's name, syncs it, renames it over
// the name and syncs the folder, each step through the place's open folder.
Result<void, PersistenceError> replaceAtomically(std::span<const std::string_view> pieces,
                                                 const Place& place) {
    const int folder = place.folder.descriptor();
    const std::string temporary =
        "." + place.name + "." + UUID::random().uuidString() + std::string(temporarySuffix);

    const int descriptor =
        ::openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                 privateFileMode);
    if (descriptor < 0)
        return fail(PersistenceError::Stage::writing,
                    (place.shown.parent_path() / temporary).string(), errno);

    const auto abandon = [&](int error) {
        ::unlinkat(folder, temporary.c_str(), 0);
        return fail(PersistenceError::Stage::writing, place.shown.string(), error);
    };
    if (!writeAll(descriptor, pieces) || ::fsync(descriptor) != 0) {
        const int error = errno;
        ::close(descriptor);
        return abandon(error);
    }
    if (::close(descriptor) != 0)
        return abandon(errno);
    if (::renameat(folder, temporary.c_str(), folder, place.name.c_str()) != 0)
        return abandon(errno);
    // So that the rename itself survives a crash. Some file systems refuse to sync a folder;
    // the new file is in place all the same, so that is not a failure.
    ::fsync(folder);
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

Result<void, PersistenceError> WynfoldPersistence::write(const nlohmann::json& value,
                                                         const fs::path& target,
                                                         const std::optional<StoredFileKind>& kind,
                                                         const FolderCheck& check) {
    auto bytes = encode(value);
    if (!bytes)
        return failure(bytes.error());
    return writeBytes(*bytes, target, kind, check);
}

Result<void, PersistenceError>
WynfoldPersistence::writeBytes(std::string_view bytes, const fs::path& target,
                               const std::optional<StoredFileKind>& kind,
                               const FolderCheck& check) {
    return writePieces(std::span(&bytes, 1), target, kind, check);
}

Result<void, PersistenceError>
WynfoldPersistence::writePieces(std::span<const std::string_view> pieces, const fs::path& target,
                                const std::optional<StoredFileKind>& kind,
                                const FolderCheck& check) {
    if (auto folders = createFolders(target.parent_path()); !folders)
        return folders;
    auto folder = OpenFolder::open(AT_FDCWD, target.parent_path());
    if (!folder)
        return fail(PersistenceError::Stage::writing, target.string(), folder.error());
    if (check)
        if (auto allowed = check(folder->descriptor()); !allowed)
            return failure(PersistenceError{.stage = PersistenceError::Stage::folderRefused,
                                            .detail = target.string(),
                                            .refusal = allowed.error()});
    auto destination = followLinks(Place{std::move(folder).value(), target.filename(), target});
    if (!destination)
        return failure(destination.error());
    if (!destination->throughLink)
        return replaceAtomically(pieces, *destination);
    // A stored file that is a symbolic link (into a synced folder, say) stays one: the file it
    // leads to is replaced, in its own folder. That folder is never made here: a folder that is
    // missing may be one not mounted yet, and a file made in its place would fork the user's.
    if (kind)
        if (auto taken = checkLinkedFile(target, *destination, *kind); !taken)
            return taken;
    struct stat status {};
    if (::fstatat(destination->folder.descriptor(), destination->name.c_str(), &status,
                  AT_SYMLINK_NOFOLLOW) == 0 &&
        !S_ISREG(status.st_mode))
        return fail(PersistenceError::Stage::writing, destination->shown.string(),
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
