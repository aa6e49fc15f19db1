/*
 * Compares both optional strings directly; an absent one never equals a text, so no separate check
 * is needed.
 */
#include "WynfoldCore/Engine/WindowEligibility.h"

namespace wynfold {

bool WindowEligibility::isStandard(const std::optional<std::string>& role,
                                   const std::optional<std::string>& subrole) {
    return role == "AXWindow" && subrole == "AXStandardWindow";
}

} // namespace wynfold
