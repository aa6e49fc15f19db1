// The lock that keeps one process at a time on a data folder. It lives in the folder itself
// (its real path), so every start on that folder meets it, whatever runtime folder or symbolic
// link it came through; and it is an advisory lock held by an open descriptor, so the kernel
// releases it the moment its process ends, however it ends. The holder publishes in it where
// it listens for later starts.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

namespace wynfold {

class DataFolderLock {
public:
    // The lock file's name inside the data folder.
    static constexpr std::string_view fileName = ".instance.lock";

    // Another process holds the folder; where it listens, empty when it published nothing.
    struct HeldElsewhere {
        std::string address;
    };
    // The folder cannot be made or cannot hold a lock file (read-only, a file in its place).
    struct Unavailable {
        std::string reason;
    };
    using Outcome = std::variant<DataFolderLock, HeldElsewhere, Unavailable>;

    // Takes the lock of `dataFolder` (made when missing, private to the user) and publishes
    // `address`, or learns the holder's address. A holder still publishing is waited for, at
    // most `patience`; that takes microseconds unless the holder stopped right then.
    static Outcome take(const std::filesystem::path& dataFolder, std::string_view address,
                        std::chrono::milliseconds patience);

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    // Releases the lock.
    ~DataFolderLock();

private:
    explicit DataFolderLock(int descriptor)
        : descriptor_(descriptor) {}

    int descriptor_ = -1;
};

} // namespace wynfold
