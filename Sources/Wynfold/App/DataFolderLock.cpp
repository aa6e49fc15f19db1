#include "Wynfold/App/DataFolderLock.h"

#include "WynfoldCore/Storage/WynfoldPersistence.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace wynfold {
namespace {

// Three bytes of the lock file are locked, never its content: the first for as long as a
// process runs on the folder, the second only while the holder writes its address and while
// a later start reads it, the third while the holder is still starting. A later start that got
// the second byte therefore reads a whole address, never one half written or one left by a
// process that has ended.
constexpr off_t instanceByte = 0;
constexpr off_t publicationByte = 1;
constexpr off_t startingByte = 2;

// An address is a socket path; nothing longer is ever written or read.
constexpr std::size_t addressLimit = 4096;

// The lock file's name, for the calls that take it relative to its folder.
const char* const lockName = DataFolderLock::fileName.data();

// How many times a start replaces an unusable lock file before it gives up.
constexpr int replacementAttempts = 3;

// Open-file-description locks: held by the descriptor, so they also keep apart two claims of
// one process (as tests make), and released with the last descriptor. `F_WRLCK` takes the byte
// without waiting, `F_UNLCK` lets it go.
bool setByteLock(int descriptor, off_t byte, short type) {
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = byte;
    range.l_len = 1;
    return ::fcntl(descriptor, F_OFD_SETLK, &range) == 0;
}

bool lockByte(int descriptor, off_t byte) {
    return setByteLock(descriptor, byte, F_WRLCK);
}

void unlockByte(int descriptor, off_t byte) {
    setByteLock(descriptor, byte, F_UNLCK);
}

// Whether another descriptor holds the byte. Asking needs no write permission, so it also
// works through a descriptor opened for reading only.
bool isHeld(int descriptor, off_t byte) {
    struct flock range {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    range.l_start = byte;
    range.l_len = 1;
    return ::fcntl(descriptor, F_OFD_GETLK, &range) == 0 && range.l_type != F_UNLCK;
}

bool isHeldElsewhere(int error) {
    return error == EAGAIN || error == EACCES;
}

std::string unchanged() {
    return " Your saved setups are unchanged.";
}

std::string lockFileInTheWay(const std::filesystem::path& file) {
    return "Wynfold cannot start, because its lock file " + file.string() +
           " cannot be used. Remove it, then start Wynfold again." + unchanged();
}

std::string folderNotLockable(const std::filesystem::path& folder, int error) {
    return "Wynfold cannot start, because its data folder " + folder.string() +
           " cannot be locked (" + std::strerror(error) + ")." + unchanged();
}

// Waits for the publication byte: taken at once unless a holder or another start is right in
// the middle of publishing or reading.
bool takePublication(int descriptor, std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!lockByte(descriptor, publicationByte)) {
        if (!isHeldElsewhere(errno) || std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool publish(int descriptor, std::string_view address) {
    const std::string line = std::string(address.substr(0, addressLimit - 1)) + "\n";
    return ::ftruncate(descriptor, 0) == 0 &&
           ::pwrite(descriptor, line.data(), line.size(), 0) == static_cast<ssize_t>(line.size());
}

std::string publishedAddress(int descriptor) {
    std::string buffer(addressLimit, '\0');
    const auto count = ::pread(descriptor, buffer.data(), buffer.size(), 0);
    if (count <= 0)
        return {};
    buffer.resize(static_cast<std::size_t>(count));
    // Only a whole line counts.
    const auto end = buffer.find('\n');
    return end == std::string::npos ? std::string() : buffer.substr(0, end);
}

// The folder itself, locked while one start looks at an unusable lock file and replaces it,
// so that two starts never replace one after the other (the second one would replace the
// file the first one has just made and locked). Released when the descriptor closes.
class ReplacementGuard {
public:
    ReplacementGuard(int folder, std::chrono::milliseconds patience)
        : descriptor_(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (descriptor_ < 0)
            return;
        const auto deadline = std::chrono::steady_clock::now() + patience;
        while (::flock(descriptor_, LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
                ::close(std::exchange(descriptor_, -1));
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ReplacementGuard(const ReplacementGuard&) = delete;
    ReplacementGuard& operator=(const ReplacementGuard&) = delete;
    ~ReplacementGuard() {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }
    bool held() const { return descriptor_ >= 0; }

private:
    int descriptor_ = -1;
};

// What a look at an unusable lock file came to: out of the way (try again), or a final answer.
struct Cleared {};
using Settled = std::variant<Cleared, DataFolderLock::HeldElsewhere, DataFolderLock::Unavailable>;

// A lock file that cannot be opened for writing. The user's own file only lacks write
// permission, which is given back; another's file is removed, since the folder is the user's.
// Either only when no running process holds it: one that does is the instance to ask.
Settled settleRegularFile(int folder, const std::filesystem::path& file) {
    const int writable = ::openat(folder, lockName, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (writable >= 0) {
        // Usable now: replaced or mended by another start meanwhile.
        ::close(writable);
        return Cleared{};
    }
    const int readable = ::openat(folder, lockName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (readable < 0)
        return DataFolderLock::Unavailable{lockFileInTheWay(file)};
    DataFolderLock::Holder holder(readable);
    if (holder.state() != DataFolderLock::Holder::State::ended)
        return DataFolderLock::HeldElsewhere{publishedAddress(readable), std::move(holder)};
    if (::fchmod(readable, 0600) == 0 || ::unlinkat(folder, lockName, 0) == 0)
        return Cleared{};
    return DataFolderLock::Unavailable{lockFileInTheWay(file)};
}

// Replaces what stands at `file` when it cannot serve as the lock file. No running process can
// hold such a thing (a link, a folder, a FIFO, a socket) through this lock, so it goes; a
// folder only when empty, since it might hold something of the user's.
Settled settleUnusable(int folder, const std::filesystem::path& file,
                       std::chrono::milliseconds patience) {
    const ReplacementGuard guard(folder, patience);
    if (!guard.held())
        return DataFolderLock::Unavailable{lockFileInTheWay(file)};
    struct stat status {};
    if (::fstatat(folder, lockName, &status, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT)
            return Cleared{};
        return DataFolderLock::Unavailable{lockFileInTheWay(file)};
    }
    if (S_ISREG(status.st_mode))
        return settleRegularFile(folder, file);
    if (::unlinkat(folder, lockName, S_ISDIR(status.st_mode) ? AT_REMOVEDIR : 0) != 0)
        return DataFolderLock::Unavailable{lockFileInTheWay(file)};
    return Cleared{};
}

bool standsIn(int folder) {
    struct stat status {};
    return ::fstatat(folder, lockName, &status, AT_SYMLINK_NOFOLLOW) == 0;
}

// A descriptor closed when it goes.
class OwnedDescriptor {
public:
    explicit OwnedDescriptor(int descriptor)
        : descriptor_(descriptor) {}
    OwnedDescriptor(const OwnedDescriptor&) = delete;
    OwnedDescriptor& operator=(const OwnedDescriptor&) = delete;
    ~OwnedDescriptor() {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }
    int get() const { return descriptor_; }

private:
    int descriptor_;
};

// Where the folder open as `folder` is now, for the user; `fallback` when that cannot be told.
std::filesystem::path currentPath(int folder, const std::filesystem::path& fallback) {
    std::error_code error;
    auto path = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(folder), error);
    return error ? fallback : path;
}

// The folder cannot hold a new lock file: nothing stands at its place and none can be made.
DataFolderLock::Unavailable cannotCreate(const std::filesystem::path& folder, int error) {
    return DataFolderLock::Unavailable{
        "Wynfold cannot start, because it cannot make its lock file in its data folder " +
        folder.string() + " (" + std::strerror(error) + ")." + unchanged()};
}

} // namespace

DataFolderLock::Holder::State DataFolderLock::Holder::state() const {
    if (!isHeld(descriptor_, instanceByte))
        return State::ended;
    return isHeld(descriptor_, startingByte) ? State::starting : State::answering;
}

DataFolderLock::Holder::Holder(Holder&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)) {}

DataFolderLock::Holder::~Holder() {
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

DataFolderLock::Outcome DataFolderLock::take(const std::filesystem::path& dataFolder,
                                             std::string_view address,
                                             std::chrono::milliseconds patience) {
    if (auto made = WynfoldPersistence::createFolders(dataFolder); !made)
        return Unavailable{"Wynfold cannot start, because it cannot use its data folder " +
                           dataFolder.string() + ". " + made.error().reason() + unchanged()};
    const OwnedDescriptor folder(::open(dataFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0)
        return Unavailable{"Wynfold cannot start, because it cannot use its data folder " +
                           dataFolder.string() + " (" + std::strerror(errno) + ")." + unchanged()};
    return takeIn(folder.get(), dataFolder, address, patience);
}

DataFolderLock::Outcome DataFolderLock::takeIn(int folderDescriptor,
                                               const std::filesystem::path& shownFolder,
                                               std::string_view address,
                                               std::chrono::milliseconds patience) {
    // A descriptor of its own, kept with the lock: the folder stays the one asked about.
    const OwnedDescriptor kept(::openat(folderDescriptor, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (kept.get() < 0)
        return Unavailable{"Wynfold cannot start, because it cannot use its data folder " +
                           shownFolder.string() + " (" + std::strerror(errno) + ")." + unchanged()};
    const auto folder = currentPath(kept.get(), shownFolder);
    const auto file = folder / fileName;
    for (int attempt = 0; attempt < replacementAttempts; ++attempt) {
        const int descriptor = ::openat(
            kept.get(), lockName, O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
        if (descriptor < 0) {
            const int openError = errno;
            // Nothing stands there now. Either nothing was in the way and the folder cannot
            // hold the file, or another start removed what stood there (a folder, a link) to
            // replace it, between the open and this look: only another try tells them apart.
            if (!standsIn(kept.get())) {
                if (attempt + 1 < replacementAttempts)
                    continue;
                return cannotCreate(folder, openError);
            }
        } else {
            DataFolderLock candidate(descriptor, ::dup(kept.get()));
            struct stat status {};
            if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode))
                return candidate.lockOpened(address, patience, folder);
        }
        auto settled = settleUnusable(kept.get(), file, patience);
        if (auto* held = std::get_if<HeldElsewhere>(&settled))
            return std::move(*held);
        if (auto* unavailable = std::get_if<Unavailable>(&settled))
            return std::move(*unavailable);
    }
    return Unavailable{lockFileInTheWay(file)};
}

DataFolderLock::Outcome DataFolderLock::lockOpened(std::string_view address,
                                                   std::chrono::milliseconds patience,
                                                   const std::filesystem::path& folder) {
    const auto elsewhere = [this](std::string holderAddress) {
        return HeldElsewhere{std::move(holderAddress), Holder(std::exchange(descriptor_, -1))};
    };
    if (!takePublication(descriptor_, patience)) {
        if (!isHeldElsewhere(errno))
            return Unavailable{folderNotLockable(folder, errno)};
        return elsewhere({});
    }
    if (!lockByte(descriptor_, instanceByte)) {
        const int lockError = errno;
        auto holder = publishedAddress(descriptor_);
        unlockByte(descriptor_, publicationByte);
        if (!isHeldElsewhere(lockError))
            return Unavailable{folderNotLockable(folder, lockError)};
        return elsewhere(std::move(holder));
    }
    // Later starts wait for a holder that is starting; one that cannot say so only makes them
    // wait no longer than for an answer.
    (void)lockByte(descriptor_, startingByte);
    // An address that cannot be written only leaves later starts without an answer.
    (void)publish(descriptor_, address);
    unlockByte(descriptor_, publicationByte);
    return std::move(*this);
}

void DataFolderLock::markAnswering() {
    unlockByte(descriptor_, startingByte);
}

bool DataFolderLock::isIn(int folderDescriptor) const {
    struct stat held {};
    struct stat there {};
    return ::fstat(descriptor_, &held) == 0 &&
           ::fstatat(folderDescriptor, lockName, &there, AT_SYMLINK_NOFOLLOW) == 0 &&
           held.st_dev == there.st_dev && held.st_ino == there.st_ino;
}

bool DataFolderLock::isFolder(int folderDescriptor) const {
    struct stat held {};
    struct stat other {};
    return ::fstat(folder_, &held) == 0 && ::fstat(folderDescriptor, &other) == 0 &&
           held.st_dev == other.st_dev && held.st_ino == other.st_ino;
}

std::optional<std::filesystem::path> DataFolderLock::heldFolder() const {
    struct stat held {};
    if (::fstat(folder_, &held) != 0 || held.st_nlink == 0)
        return std::nullopt;
    std::error_code error;
    auto folder = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(folder_), error);
    if (error)
        return std::nullopt;
    return folder;
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1))
    , folder_(std::exchange(other.folder_, -1)) {}

DataFolderLock::~DataFolderLock() {
    if (descriptor_ >= 0)
        ::close(descriptor_);
    if (folder_ >= 0)
        ::close(folder_);
}

} // namespace wynfold
