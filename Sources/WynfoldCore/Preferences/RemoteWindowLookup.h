// The hidden setting that lets the window engine reach windows on other Desktops through the
// apps' remote elements. No view or command writes it; it is read when the engine is created.
#pragma once

#include "WynfoldCore/Storage/UserDefaults.h"

#include <string_view>

namespace wynfold {

struct RemoteWindowLookup {
    static constexpr std::string_view key = "remoteWindowLookup";

    // Only a stored Boolean true turns it on; nothing, or a value of another kind, leaves it off.
    static bool isEnabled(const UserDefaults& defaults);
};

} // namespace wynfold
