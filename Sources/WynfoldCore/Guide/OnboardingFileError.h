// Why the setup guide's progress could not be read back or written, with the user's sentence.
#pragma once

#include <string>

namespace wynfold {

struct OnboardingFileError {
    enum class Kind {
        unreadable, // the stored progress could not be read or decoded; the guide starts afresh
        unwritable, // the progress could not be written; the previous file is whole
        refused,    // the data folder is no longer this process's to write; nothing was written
    };

    Kind kind;
    std::string detail; // what failed, for diagnostics
    // Why, in one sentence for the user that names the file; empty when nothing more is known.
    std::string cause;

    // The sentence the guide shows: for a record it could not resume from, that sentence alone;
    // for a failed write, followed by the cause.
    std::string description() const;
};

} // namespace wynfold
