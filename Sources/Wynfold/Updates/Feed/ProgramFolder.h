// The folder the running program was installed into, and its atomic replacement. Only a folder
// that is the user's own (inside the home folder, owned and writable by the user, as under
// ~/.local) and provably Wynfold's alone is replaced: it holds the list of its files that
// `cmake --install` (or the last update) wrote, and nothing that list does not name. A
// system-wide install is left to the package manager, and a folder shared with other files
// (~/bin) is never swapped away with them.
#pragma once

#include "WynfoldCore/Foundation/Result.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace wynfold {

struct ProgramFolder {
    // The list of the folder's own files: one path a line, relative to the folder, with "/"
    // between folders; lines that start with "#" are comments. Folders are not listed.
    static constexpr std::string_view fileListName = ".wynfold-files";

    std::filesystem::path folder; // e.g. ~/.local/libexec/wynfold
    std::string executableName;   // e.g. "wynfold"

    std::filesystem::path executable() const { return folder / executableName; }

    // Whether the folder and the folder holding it lie inside `home` and belong to this user.
    bool isUsersOwn(const std::filesystem::path& home) const;

    // Whether the folder holds its file list and every file in it, at any depth, is listed
    // there (or is the list). Folders themselves hold nothing that could be lost.
    bool holdsOnlyItsOwnFiles() const;

    // A new empty folder beside this one (same file system, so the swap is one rename), private
    // to the user.
    Result<std::filesystem::path, std::string> makeStagingFolder() const;

    // Lists what `staged` holds in its file list, swaps it in for the folder in one step and
    // removes the old content. The staged folder must hold the program, and the folder must
    // still hold only its own files.
    Result<void, std::string> replaceWith(const std::filesystem::path& staged) const;
};

} // namespace wynfold
