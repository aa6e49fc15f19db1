// The setup guide's record kept in memory, with the failures a file can have set by the test:
// an unreadable record, refused writes, and a kept copy that cannot be made.
#pragma once

#include "Wynfold/Model/OnboardingStore.h"

#include <filesystem>
#include <optional>

namespace wynfold::testing {

struct MemoryOnboardingStore final : OnboardingStore {
    std::optional<OnboardingProgress> record;
    // Set: the stored record cannot be read, for this reason.
    std::optional<OnboardingFileError> unreadable;
    bool refusesWrites = false;
    bool refusesKeeping = false;
    int writes = 0;
    // Where the unreadable record went once kept.
    std::optional<std::filesystem::path> kept;

    static OnboardingFileError refusedWrite() {
        return OnboardingFileError{.kind = OnboardingFileError::Kind::unwritable,
                                   .detail = "memory",
                                   .cause = "The disk is full."};
    }

    Result<std::optional<OnboardingProgress>, OnboardingFileError> read() override {
        if (unreadable)
            return failure(*unreadable);
        return record;
    }

    Result<void, OnboardingFileError> write(const OnboardingProgress& progress) override {
        if (refusesWrites)
            return failure(refusedWrite());
        ++writes;
        record = progress;
        return {};
    }

    Result<std::optional<std::filesystem::path>, PersistenceError> keepUnreadable() override {
        if (refusesKeeping)
            return failure(
                PersistenceError{.stage = PersistenceError::Stage::writing, .detail = "memory"});
        if (!unreadable)
            return std::optional<std::filesystem::path>();
        kept = "onboarding (unreadable).json";
        unreadable.reset();
        return kept;
    }
};

} // namespace wynfold::testing
