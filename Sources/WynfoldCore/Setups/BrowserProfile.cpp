/*
 * Checks a browser profile's folder name by its exact shape: "Profile 12" passes, "Profile 1a"
 * does not.
 */
#include "WynfoldCore/Setups/BrowserProfile.h"

namespace wynfold {

bool BrowserProfile::validDirectory(std::string_view directory) {
    if (directory == "Default")
        return true;
    constexpr std::string_view prefix = "Profile ";
    if (!directory.starts_with(prefix))
        return false;
    const auto number = directory.substr(prefix.size());
    // "Profile " with nothing after it must fail here, since the digit loop would let it through.
    if (number.empty())
        return false;
    for (char c : number)
        if (c < '0' || c > '9')
            return false;
    return true;
}

} // namespace wynfold
