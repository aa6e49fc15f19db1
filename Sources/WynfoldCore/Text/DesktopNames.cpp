/*
 * Builds the user-facing names of Desktops from one flag, `shared`, which `sharedByScreens` works
 * out: with a single screen it is false, so that screen's name still appears.
 */
#include "WynfoldCore/Text/DesktopNames.h"

#include "WynfoldCore/Text/MiddleDotJoining.h"

namespace wynfold::desktopNames {

bool sharedByScreens(bool changesApplyToEveryScreen, std::size_t screenCount) {
    return changesApplyToEveryScreen && screenCount > 1;
}

std::string desktop(const std::string& screen, std::int64_t index, bool shared) {
    const auto name = "Desktop " + std::to_string(index);
    return shared ? name : joinedWithMiddleDots({screen, name});
}

std::string onScreen(const std::string& screen, bool shared) {
    return shared ? std::string() : " on " + screen;
}

} // namespace wynfold::desktopNames
