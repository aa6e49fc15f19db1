#include "WynfoldCore/Storage/PersistenceError.h"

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
    }
    if (!detail.empty())
        text += ": " + detail;
    if (code)
        text += " (" + code.message() + ")";
    return text + ".";
}

} // namespace wynfold
