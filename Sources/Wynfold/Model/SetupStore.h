// Where the saved setups are kept between runs. The setup library reads the list once at
// start-up and writes it whole after every change; the program keeps it in setups.json
// (`FileSetupStore`), tests in memory.
#pragma once

#include "WynfoldCore/Foundation/Result.h"
#include "WynfoldCore/Setups/SetupList.h"
#include "WynfoldCore/Storage/PersistenceError.h"

#include <string>

namespace wynfold {

class SetupStore {
public:
    virtual ~SetupStore() = default;

    // The stored list, an empty one when none was ever stored, or the sentence that says why
    // the stored list could not be read.
    virtual Result<SetupList, std::string> load() = 0;
    // Writes the whole list; what was stored before stays whole when that fails. May run on a
    // thread of its own (`SetupLibrary::persistSetupsBeside`), never beside another call.
    virtual Result<void, PersistenceError> store(const SetupList& setups) = 0;
    // Where the list is kept, as a refused write names it.
    virtual std::string location() const = 0;
};

} // namespace wynfold
