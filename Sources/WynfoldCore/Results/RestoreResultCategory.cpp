/*
 * Maps each restore category to a case name and to a heading for the user, and turns a case name
 * back into its category. The way back searches allRestoreResultCategories through rawValue, so a
 * new category has to join that array too, or its name would not be read back.
 */
#include "WynfoldCore/Results/RestoreResultCategory.h"

namespace wynfold {

std::string_view rawValue(RestoreResultCategory category) {
    switch (category) {
    case RestoreResultCategory::restored:
        return "restored";
    case RestoreResultCategory::alreadyInPlace:
        return "alreadyInPlace";
    case RestoreResultCategory::unavailable:
        return "unavailable";
    case RestoreResultCategory::leftOut:
        return "leftOut";
    case RestoreResultCategory::leftClosed:
        return "leftClosed";
    case RestoreResultCategory::incomplete:
        return "incomplete";
    case RestoreResultCategory::notAttempted:
        return "notAttempted";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "notAttempted";
}

std::optional<RestoreResultCategory> restoreResultCategoryFromRawValue(std::string_view text) {
    // The match is exact, case included: "leftOut" finds its category, while the heading "Left
    // out" finds none.
    for (auto category : allRestoreResultCategories)
        if (rawValue(category) == text)
            return category;
    return std::nullopt;
}

std::string_view label(RestoreResultCategory category) {
    switch (category) {
    case RestoreResultCategory::restored:
        return "Restored";
    case RestoreResultCategory::alreadyInPlace:
        return "Already in place";
    case RestoreResultCategory::unavailable:
        return "Unavailable";
    case RestoreResultCategory::leftOut:
        return "Left out";
    case RestoreResultCategory::leftClosed:
        return "Apps left closed";
    case RestoreResultCategory::incomplete:
        return "Incomplete";
    case RestoreResultCategory::notAttempted:
        return "Not attempted";
    }
    return "Not attempted";
}

} // namespace wynfold
