// Why the setup guide's progress could not be read back or written, with the user's sentence.
#pragma once

#include <filesystem>
#include <optional>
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
    // For `unreadable`: where the unreadable file was kept once the guide replaced it.
    std::optional<std::filesystem::path> keptCopy;

    // The sentence the guide shows, then the cause and where the unreadable file was kept.
    std::string description() const;
};

} // namespace wynfold
