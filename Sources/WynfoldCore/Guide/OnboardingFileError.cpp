#include "WynfoldCore/Guide/OnboardingFileError.h"

namespace wynfold {

std::string OnboardingFileError::description() const {
    switch (kind) {
    case Kind::unreadable:
        return "The setup guide could not resume. You can start it again. Your saved setups are "
               "unchanged.";
    case Kind::unwritable:
        return "Could not save guide progress. Check available disk space and folder access, then "
               "try again.";
    }
    return {};
}

} // namespace wynfold
