#include "Platform/X11/StartingFolder.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace wynfold::platform::x11 {

std::optional<FolderProblem> startingFolderProblem(const std::string& folder) {
    if (auto problem = folderTextProblem(folder))
        return problem;
    struct stat facts {};
    if (::stat(folder.c_str(), &facts) != 0) {
        // Nothing at the path, or a folder on the way gone or a file: the folder is not there.
        if (errno == ENOENT || errno == ENOTDIR)
            return FolderProblem{FolderProblem::Kind::missing};
        if (errno == EACCES)
            return FolderProblem{FolderProblem::Kind::noPermission};
        return FolderProblem{FolderProblem::Kind::unreachable, std::strerror(errno)};
    }
    if (!S_ISDIR(facts.st_mode))
        return FolderProblem{FolderProblem::Kind::notAFolder};
    // A process enters its folder by searching it.
    if (::access(folder.c_str(), X_OK) != 0)
        return errno == EACCES
                   ? FolderProblem{FolderProblem::Kind::noPermission}
                   : FolderProblem{FolderProblem::Kind::unreachable, std::strerror(errno)};
    return std::nullopt;
}

} // namespace wynfold::platform::x11
