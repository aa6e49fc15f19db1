// onboarding.json: the setup guide's progress, read whole or not at all, written whole by the one
// file writer. It lives beside setups.json and never touches it.
#pragma once

#include "WynfoldCore/Foundation/Result.h"
#include "WynfoldCore/Guide/OnboardingFileError.h"
#include "WynfoldCore/Guide/OnboardingProgress.h"
#include "WynfoldCore/Storage/JSONDecodingError.h"
#include "WynfoldCore/Storage/StoredFileKind.h"
#include "WynfoldCore/Storage/WynfoldPersistence.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace wynfold {

struct OnboardingFile {
    static constexpr std::string_view fileName = "onboarding.json";

    // A missing or malformed required value, or a text that names no step, state or event
    // kind, makes the whole text unreadable. The version is taken as stored, unchecked.
    static Result<OnboardingProgress, JSONDecodingError> decode(std::string_view text);
    // Optional fields only when present.
    static nlohmann::json encode(const OnboardingProgress& progress);
    // What the file writer checks before it writes onboarding.json through a link.
    static StoredFileKind storedKind();

    // The stored record to resume from: absent when there is no file, and also when the file
    // holds a record of another version, which the next write silently replaces.
    static Result<std::optional<OnboardingProgress>, OnboardingFileError>
    read(const std::filesystem::path& file);
    // `check` is asked about the folder the file is written into (`FolderCheck`).
    static Result<void, OnboardingFileError> write(const OnboardingProgress& progress,
                                                   const std::filesystem::path& file,
                                                   const FolderCheck& check = {});
};

} // namespace wynfold
