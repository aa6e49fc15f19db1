// Why a saved command cannot start in the working folder it kept: the command then starts in
// the home folder, as a launcher would, and the window's line says which of these held.
#pragma once

#include <optional>
#include <string>

namespace wynfold {

struct FolderProblem {
    enum class Kind {
        missing,      // nothing at the path, or a folder on the way gone
        notAFolder,   // something else than a folder at the path (a file, say)
        notAbsolute,  // a path that does not start at the root
        noPermission, // a folder this user may not enter
        unreachable,  // any other fault the system names (a link loop, say)
    };
    Kind kind = Kind::missing;
    std::string systemReason; // the system's own words, for `unreachable` alone

    bool operator==(const FolderProblem&) const = default;
};

// What the folder's text alone tells: a path not from the root would be taken relative to
// wherever Wynfold itself runs. Absent when the text is fine.
std::optional<FolderProblem> folderTextProblem(const std::string& folder);

} // namespace wynfold
