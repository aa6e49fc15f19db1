// The question every writer into the data folder asks first: whether this process may still
// write there. A folder replaced while the app runs may belong to another instance by then.
#pragma once

#include "WynfoldCore/Foundation/Result.h"

#include <functional>
#include <string>

namespace wynfold {

// Nothing, or the sentence that says why nothing may be written. Called from the thread that
// writes, which may be another than the model's.
using DataFolderConfirmation = std::function<Result<void, std::string>()>;

// Asks `confirmation`; one that is not set lets every write go ahead.
inline Result<void, std::string> confirmWrite(const DataFolderConfirmation& confirmation) {
    if (!confirmation)
        return {};
    return confirmation();
}

} // namespace wynfold
