// Why the setup guide's progress could not be read back or written, with the user's sentence.
#pragma once

#include <string>

namespace wynfold {

struct OnboardingFileError {
    enum class Kind {
        unreadable, // the stored progress could not be read or decoded; the guide starts afresh
        unwritable, // the progress could not be written; the previous file is whole
    };

    Kind kind;
    std::string detail; // what failed, for diagnostics

    // The sentence the guide shows.
    std::string description() const;
};

} // namespace wynfold
