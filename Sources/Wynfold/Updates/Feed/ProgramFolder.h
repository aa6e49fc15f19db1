// The folder the running program was installed into, and its atomic replacement. Only a folder
// that is the user's own (inside the home folder, owned and writable by the user, as under
// ~/.local) is replaced; a system-wide install is left to the package manager.
#pragma once

#include "WynfoldCore/Foundation/Result.h"

#include <filesystem>
#include <string>

namespace wynfold {

struct ProgramFolder {
    std::filesystem::path folder; // e.g. ~/.local/libexec/wynfold
    std::string executableName;   // e.g. "wynfold"

    std::filesystem::path executable() const { return folder / executableName; }

    // Whether the folder and the folder holding it lie inside `home` and belong to this user.
    bool isUsersOwn(const std::filesystem::path& home) const;

    // A new empty folder beside this one (same file system, so the swap is one rename), private
    // to the user.
    Result<std::filesystem::path, std::string> makeStagingFolder() const;

    // Swaps `staged` in for the folder in one step and removes the old content. The staged
    // folder must hold the program.
    Result<void, std::string> replaceWith(const std::filesystem::path& staged) const;
};

} // namespace wynfold
