// Where the setup guide keeps its record: onboarding.json in the data folder for the app, memory
// for a test.
#pragma once

#include "Wynfold/Model/DataFolderConfirmation.h"
#include "WynfoldCore/Foundation/Result.h"
#include "WynfoldCore/Guide/OnboardingFileError.h"
#include "WynfoldCore/Guide/OnboardingProgress.h"
#include "WynfoldCore/Storage/PersistenceError.h"

#include <filesystem>
#include <optional>

namespace wynfold {

class OnboardingStore {
public:
    virtual ~OnboardingStore() = default;

    // The stored record to resume from; absent when there is none to resume.
    virtual Result<std::optional<OnboardingProgress>, OnboardingFileError> read() = 0;
    virtual Result<void, OnboardingFileError> write(const OnboardingProgress& progress) = 0;
    // Moves a stored record that could not be read out of the way of the next write, and answers
    // where it was kept; absent when nothing was stored.
    virtual Result<std::optional<std::filesystem::path>, PersistenceError> keepUnreadable() = 0;
};

// The record as onboarding.json in `folder`.
class OnboardingFileStore final : public OnboardingStore {
public:
    // `confirm` is asked by every write about the folder it writes into
    // (`DataFolderConfirmation`).
    explicit OnboardingFileStore(const std::filesystem::path& folder,
                                 DataFolderConfirmation confirm = {});

    Result<std::optional<OnboardingProgress>, OnboardingFileError> read() override;
    Result<void, OnboardingFileError> write(const OnboardingProgress& progress) override;
    Result<std::optional<std::filesystem::path>, PersistenceError> keepUnreadable() override;

private:
    std::filesystem::path file_;
    DataFolderConfirmation confirm_;
};

} // namespace wynfold
