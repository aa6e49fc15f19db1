// The saved setups kept in memory, for tests of the setup library: what was stored, how often,
// and a store that cannot be read or written.
#pragma once

#include "Wynfold/Model/SetupStore.h"

#include <functional>
#include <optional>
#include <system_error>

namespace wynfold::testing {

class MemorySetupStore final : public SetupStore {
public:
    SetupList stored;
    // Why the stored list cannot be read, for a start on an unreadable store.
    std::optional<std::string> unreadable;
    bool writesFail = false;
    int writes = 0;
    // Runs first in every write, on the thread that writes: a slow disk holds it there.
    std::function<void()> beforeEachWrite;

    Result<SetupList, std::string> load() override {
        if (unreadable)
            return failure(*unreadable);
        return stored;
    }

    Result<void, PersistenceError> store(const SetupList& setups) override {
        if (beforeEachWrite)
            beforeEachWrite();
        ++writes;
        if (writesFail)
            return failure(PersistenceError{PersistenceError::Stage::writing, location(),
                                            std::make_error_code(std::errc::no_space_on_device)});
        stored = setups;
        return {};
    }

    std::string location() const override { return "memory"; }
};

} // namespace wynfold::testing
