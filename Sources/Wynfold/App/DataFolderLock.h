// The lock that keeps one process at a time on a data folder. It lives in the folder itself
// (its real path), so every start on that folder meets it, whatever runtime folder or symbolic
// link it came through; and it is an advisory lock held by an open descriptor, so the kernel
// releases it the moment its process ends, however it ends. The holder publishes in it where
// it listens for later starts, and shows there whether it is still starting.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace wynfold {

class DataFolderLock {
public:
    // The lock file's name inside the data folder.
    static constexpr std::string_view fileName = ".instance.lock";

    // A look at the process that holds the folder, through a descriptor of the lock file it
    // holds, for a later start that waits for its answer.
    class Holder {
    public:
        enum class State {
            starting,  // it has not yet said that it answers later starts
            answering, // it answers later starts
            ended,     // it no longer holds the folder
        };
        State state() const;

        explicit Holder(int descriptor)
            : descriptor_(descriptor) {}
        Holder(Holder&& other) noexcept;
        Holder(const Holder&) = delete;
        Holder& operator=(const Holder&) = delete;
        Holder& operator=(Holder&&) = delete;
        ~Holder();

    private:
        int descriptor_ = -1;
    };

    // Another process holds the folder.
    struct HeldElsewhere {
        std::string address; // where it listens, empty when it published nothing
        Holder holder;
    };
    // No lock can be held on the folder: it cannot be made, or something that cannot be
    // replaced stands where the lock file goes. No model may run on the folder then.
    struct Unavailable {
        std::string sentence; // for the user: what is wrong and what to remove
    };
    using Outcome = std::variant<DataFolderLock, HeldElsewhere, Unavailable>;

    // Takes the lock of `dataFolder` (made when missing, private to the user) and publishes
    // `address`, or learns the holder's address. A holder still publishing is waited for, at
    // most `patience`; that takes microseconds unless the holder stopped right then. A lock
    // file that is not a usable file (a folder, a link, a FIFO, one without write permission)
    // holds nothing of value and is replaced, unless a running process still holds it.
    static Outcome take(const std::filesystem::path& dataFolder, std::string_view address,
                        std::chrono::milliseconds patience);
    // The same for the folder open as `folderDescriptor`, whatever stands at its path now;
    // `shownFolder` names it in a sentence when its place cannot be told.
    static Outcome takeIn(int folderDescriptor, const std::filesystem::path& shownFolder,
                          std::string_view address, std::chrono::milliseconds patience);

    // Tells later starts that this process answers them now; until then they see it starting.
    void markAnswering();

    // Whether the folder open as `folderDescriptor` holds the lock file this lock holds: false
    // for a folder put at the data folder's path after this one was renamed or removed.
    bool isIn(int folderDescriptor) const;
    // Whether the folder open as `folderDescriptor` is the one this lock was taken in, also
    // after it was renamed or lost its lock file.
    bool isFolder(int folderDescriptor) const;
    // Where the folder this lock was taken in is now, for the user; absent once it was removed.
    std::optional<std::filesystem::path> heldFolder() const;

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    DataFolderLock& operator=(DataFolderLock&&) = delete;
    // Releases the lock.
    ~DataFolderLock();

private:
    DataFolderLock(int descriptor, int folder)
        : descriptor_(descriptor)
        , folder_(folder) {}
    // Locks the opened lock file of `folder`, or learns who holds it.
    Outcome lockOpened(std::string_view address, std::chrono::milliseconds patience,
                       const std::filesystem::path& folder);

    int descriptor_ = -1; // the lock file
    int folder_ = -1;     // the folder it was taken in
};

} // namespace wynfold
