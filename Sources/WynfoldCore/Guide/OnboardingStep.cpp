/*
 * Turns a guide page into the text under which the guide file stores it, for the record and for
 * each event.
 */
#include "WynfoldCore/Guide/OnboardingStep.h"

namespace wynfold {

std::string_view rawValue(OnboardingStep step) {
    switch (step) {
    case OnboardingStep::welcome:
        return "welcome";
    case OnboardingStep::access:
        return "access";
    case OnboardingStep::desktops:
        return "desktops";
    case OnboardingStep::save:
        return "save";
    case OnboardingStep::result:
        return "result";
    }
    return "welcome";
}

} // namespace wynfold
