// Why a stored file could not be written. The caller words the message for the user.
#pragma once

#include <string>
#include <string_view>
#include <system_error>

namespace wynfold {

struct PersistenceError {
    enum class Stage {
        encoding,       // the value could not be turned into JSON; nothing was touched
        folderCreation, // the file's folder could not be made; nothing was written
        writing,        // the new content could not be put in place; the old file is whole
        refused,        // the file could not be read when it was loaded and is kept as it is
        linkRefused,    // the file is a link to something not of its kind; nothing was touched
        folderRefused,  // the data folder is no longer this process's to write; nothing was touched
    };

    Stage stage;
    std::string detail;   // what failed, for diagnostics
    std::error_code code; // the file system's error, when there is one
    // For `linkRefused`: why, in the user's words, naming the link and what it leads to. For
    // `folderRefused`: why, naming the folder.
    std::string refusal;

    // For diagnostics: the stage, the path and the system's message.
    std::string description() const;
    // Why, in one sentence for the user ("The disk is full."), to follow the sentence that
    // says what could not be done.
    std::string reason() const;
    // What follows the sentence that says what could not be saved: `advice` (what to do about
    // the disk, or to try again), or, for a write the data folder or a link in the file's place
    // refused, the refusal itself, since neither the disk nor another try is at fault then.
    std::string adviceOrRefusal(std::string_view advice) const;
};

} // namespace wynfold
