/*
 * Refuses a working folder whose text does not start with a slash, empty text included.
 */
#include "WynfoldCore/Setups/FolderProblem.h"

namespace wynfold {

std::optional<FolderProblem> folderTextProblem(const std::string& folder) {
    if (!folder.starts_with('/'))
        return FolderProblem{FolderProblem::Kind::notAbsolute};
    return std::nullopt;
}

} // namespace wynfold
