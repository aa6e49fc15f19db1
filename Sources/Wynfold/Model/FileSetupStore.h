// The saved setups in setups.json of the data folder. Each write replaces the whole file, with
// the text of every setup that did not change since the last write as it was then; a setup read
// from the file keeps its text only where that text is already the form a write makes.
#pragma once

#include "Wynfold/Model/DataFolderConfirmation.h"
#include "Wynfold/Model/SetupStore.h"
#include "WynfoldCore/Setups/SetupsFileText.h"

#include <filesystem>

namespace wynfold {

class FileSetupStore final : public SetupStore {
public:
    // `confirm` is asked by every write about the folder it writes into
    // (`DataFolderConfirmation`).
    explicit FileSetupStore(std::filesystem::path file, DataFolderConfirmation confirm = {})
        : file_(std::move(file))
        , confirm_(std::move(confirm)) {}

    // Only a file that is not there is a first run. Any other failure to read it (no
    // permission, an I/O error, a folder in its place, a link to a folder not mounted) counts as
    // unreadable, so that no save can later overwrite setups the user has.
    Result<SetupList, std::string> load() override;
    Result<void, PersistenceError> store(const SetupList& setups) override;
    std::string location() const override { return file_.string(); }

private:
    std::filesystem::path file_;
    DataFolderConfirmation confirm_;
    SetupsFileText text_;
};

} // namespace wynfold
