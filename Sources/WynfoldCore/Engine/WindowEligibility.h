// Which windows of other apps the system treats as windows a user works in.
#pragma once

#include <optional>
#include <string>

namespace wynfold {

struct WindowEligibility {
    // True exactly for role "AXWindow" with subrole "AXStandardWindow"; a role or subrole that
    // could not be read gives false.
    static bool isStandard(const std::optional<std::string>& role,
                           const std::optional<std::string>& subrole);
};

} // namespace wynfold
