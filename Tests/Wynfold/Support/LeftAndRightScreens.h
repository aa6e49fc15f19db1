// A picture's screens set by hand for tests of the window list and the move test's choice:
// "Left" with Desktops 11 and 12, "Right" with Desktop 21.
#pragma once

#include "WynfoldCore/Engine/Display.h"

#include <vector>

namespace wynfold::testing {

inline std::vector<Display> leftAndRightScreens() {
    return {Display{.id = "LEFT",
                    .name = "Left",
                    .desktops = {Desktop{.id = 11, .displayID = "LEFT", .index = 1},
                                 Desktop{.id = 12, .displayID = "LEFT", .index = 2}}},
            Display{.id = "RIGHT",
                    .name = "Right",
                    .desktops = {Desktop{.id = 21, .displayID = "RIGHT", .index = 1}}}};
}

} // namespace wynfold::testing
