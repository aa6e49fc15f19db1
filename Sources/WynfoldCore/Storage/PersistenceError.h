// Why a stored file could not be written. The caller words the message for the user.
#pragma once

#include <string>
#include <system_error>

namespace wynfold {

struct PersistenceError {
    enum class Stage {
        encoding,       // the value could not be turned into JSON; nothing was touched
        folderCreation, // the file's folder could not be made; nothing was written
        writing,        // the new content could not be put in place; the old file is whole
    };

    Stage stage;
    std::string detail;   // what failed, for diagnostics
    std::error_code code; // the file system's error, when there is one

    std::string description() const;
};

} // namespace wynfold
