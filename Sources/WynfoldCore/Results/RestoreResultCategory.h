// The seven outcomes a window can have in a restore, in the order result views list them.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace wynfold {

enum class RestoreResultCategory {
    restored,       // moved to its saved place and confirmed
    alreadyInPlace, // found where it belongs
    unavailable,    // no live window could be used for it
    leftOut,        // the user left it out in the restore review
    leftClosed,     // its app stayed closed by the app-opening preference
    incomplete,     // tried and not restored
    notAttempted,   // the restore ended before it was checked
};

inline constexpr std::array<RestoreResultCategory, 7> allRestoreResultCategories{
    RestoreResultCategory::restored,    RestoreResultCategory::alreadyInPlace,
    RestoreResultCategory::unavailable, RestoreResultCategory::leftOut,
    RestoreResultCategory::leftClosed,  RestoreResultCategory::incomplete,
    RestoreResultCategory::notAttempted};

// The case name, which is also the category's identifier: "restored", "alreadyInPlace", …
std::string_view rawValue(RestoreResultCategory category);
// The category of a case name; none for any other text.
std::optional<RestoreResultCategory> restoreResultCategoryFromRawValue(std::string_view rawValue);

// The heading a result view shows for the category, e.g. "Apps left closed".
std::string_view label(RestoreResultCategory category);

} // namespace wynfold
