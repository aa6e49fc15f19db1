// The saved setups in setups.json of the data folder.
#pragma once

#include "Wynfold/Model/SetupStore.h"

#include <filesystem>

namespace wynfold {

class FileSetupStore final : public SetupStore {
public:
    explicit FileSetupStore(std::filesystem::path file)
        : file_(std::move(file)) {}

    // Only a file that is not there is a first run. Any other failure to read it (no
    // permission, an I/O error, a folder in its place, a link to a folder not mounted) counts as
    // unreadable, so that no save can later overwrite setups the user has.
    Result<SetupList, std::string> load() override;
    Result<void, PersistenceError> store(const SetupList& setups) override;
    std::string location() const override { return file_.string(); }

private:
    std::filesystem::path file_;
};

} // namespace wynfold
