// What the analytics client keeps on disk, and the one routine that removes it whenever consent
// changes. It removes only the client's own fixed names, inside the client's own folder.
#pragma once

#include "WynfoldCore/Foundation/Result.h"

#include <array>
#include <filesystem>
#include <functional>
#include <string_view>
#include <system_error>

namespace wynfold {

struct AnalyticsStorage {
    // Every project token of the ingest service starts with these four characters.
    static constexpr std::string_view projectTokenPrefix = "wyn_";
    // The folder, named after the project token, that holds the client's queued events.
    static constexpr std::string_view queueFile = "events.json";
    // The client's files beside that folder, in the order they are removed.
    static constexpr std::array<std::string_view, 1> legacyFiles{"installation.json"};

    // A token that starts with the prefix and holds only ASCII letters, digits and underscores,
    // so that it names one item inside the folder and nothing else.
    static bool isValidProjectToken(std::string_view token);

    // The client's folder: `folderName` (the app's id) inside `applicationSupport`.
    // An empty name fails with "no such file"; a name holding '/' or one that is "." or ".."
    // fails with "invalid argument", so that the folder is always one item of its parent.
    static Result<std::filesystem::path, std::error_code>
    appDirectory(const std::filesystem::path& applicationSupport, std::string_view folderName);

    // Removes the item named after the token, then each of `legacyFiles`, inside
    // `appDirectory`; a folder goes with its contents, a symbolic link as the link itself. A
    // name with no item is skipped. Stops at the first removal that fails and reports it; what
    // was removed before stays removed. Removes nothing when the token is invalid ("invalid
    // argument") or when `appDirectory` is a symbolic link ("too many symbolic links").
    // `remove` takes one item away (the file system's own removal unless a test says otherwise).
    using Remove = std::function<std::error_code(const std::filesystem::path&)>;
    static Result<void, std::error_code> clear(const std::filesystem::path& appDirectory,
                                               std::string_view projectToken,
                                               const Remove& remove = removeItem);
    // A file or a symbolic link, or a folder with all it holds.
    static std::error_code removeItem(const std::filesystem::path& item);
};

} // namespace wynfold
