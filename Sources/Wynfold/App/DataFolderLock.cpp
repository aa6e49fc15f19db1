#include "Wynfold/App/DataFolderLock.h"

#include "WynfoldCore/Storage/WynfoldPersistence.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace wynfold {
namespace {

// Two bytes of the lock file are locked, never its content: the first for as long as a
// process runs on the folder, the second only while the holder writes its address and while
// a later start reads it. A later start that got the second byte therefore reads a whole
// address, never one half written or one left by a process that has ended.
constexpr off_t instanceByte = 0;
constexpr off_t publicationByte = 1;

// An address is a socket path; nothing longer is ever written or read.
constexpr std::size_t addressLimit = 4096;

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

bool isHeldElsewhere(int error) {
    return error == EAGAIN || error == EACCES;
}

std::string systemReason(const std::filesystem::path& path) {
    return path.string() + ": " + std::strerror(errno);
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

} // namespace

DataFolderLock::Outcome DataFolderLock::take(const std::filesystem::path& dataFolder,
                                             std::string_view address,
                                             std::chrono::milliseconds patience) {
    if (auto made = WynfoldPersistence::createFolders(dataFolder); !made)
        return Unavailable{made.error().description()};
    std::error_code error;
    const auto folder = std::filesystem::canonical(dataFolder, error);
    if (error)
        return Unavailable{dataFolder.string() + ": " + error.message()};
    const auto file = folder / fileName;
    const int descriptor =
        ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (descriptor < 0)
        return Unavailable{systemReason(file)};
    DataFolderLock candidate(descriptor);
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
        return Unavailable{file.string() + ": not a regular file"};

    if (!takePublication(descriptor, patience)) {
        if (!isHeldElsewhere(errno))
            return Unavailable{systemReason(file)};
        return HeldElsewhere{};
    }
    if (!lockByte(descriptor, instanceByte)) {
        const int lockError = errno;
        auto holder = publishedAddress(descriptor);
        unlockByte(descriptor, publicationByte);
        if (!isHeldElsewhere(lockError)) {
            errno = lockError;
            return Unavailable{systemReason(file)};
        }
        return HeldElsewhere{std::move(holder)};
    }
    // An address that cannot be written only leaves later starts without an answer.
    (void)publish(descriptor, address);
    unlockByte(descriptor, publicationByte);
    return candidate;
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        if (descriptor_ >= 0)
            ::close(descriptor_);
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

DataFolderLock::~DataFolderLock() {
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

} // namespace wynfold
