#include "WynfoldCore/Storage/PersistenceError.h"

#include <cerrno>
#include <filesystem>

namespace wynfold {

std::string PersistenceError::description() const {
    std::string text;
    switch (stage) {
    case Stage::encoding:
        text = "The data could not be encoded";
        break;
    case Stage::folderCreation:
        text = "The folder could not be created";
        break;
    case Stage::writing:
        text = "The file could not be written";
        break;
    case Stage::refused:
        text = "The file could not be read and is left as it is";
        break;
    case Stage::linkRefused:
    case Stage::folderRefused:
        return refusal;
    }
    if (!detail.empty())
        text += ": " + detail;
    if (code)
        text += " (" + code.message() + ")";
    return text + ".";
}

std::string PersistenceError::reason() const {
    if (stage == Stage::encoding)
        return "A value could not be stored.";
    if (stage == Stage::refused)
        return "The file could not be read, so it is left as it is.";
    if (stage == Stage::linkRefused || stage == Stage::folderRefused)
        return refusal;
    const auto folder = std::filesystem::path(detail).parent_path().string();
    switch (code.value()) {
    case ENOSPC:
    case EDQUOT:
        return "The disk is full.";
    case EACCES:
    case EPERM:
        return "Wynfold may not write to " + (folder.empty() ? detail : folder) + ".";
    case EFBIG:
        return "The file is larger than this system allows.";
    case EROFS:
        return "The disk is read-only.";
    case ENOTDIR:
    case EEXIST:
        return stage == Stage::folderCreation ? detail + " is not a folder." : description();
    case ENOENT:
        // Only a linked file's folder is ever missing when written: nothing makes it.
        return "The folder " + (folder.empty() ? detail : folder) + " does not exist.";
    default:
        return description();
    }
}

std::string PersistenceError::adviceOrRefusal(std::string_view advice) const {
    return stage == Stage::folderRefused || stage == Stage::linkRefused ? refusal
                                                                        : std::string(advice);
}

} // namespace wynfold
