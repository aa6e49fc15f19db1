/*
 * Joins an error's description and optional suggestion into one text.
 */
#include "Wynfold/Updates/UpdateRecords.h"

namespace wynfold {

std::string UpdateError::userText() const {
    if (!recoverySuggestion)
        return description;
    return description + " " + *recoverySuggestion;
}

} // namespace wynfold
