// A running app as the workspace reports it.
#pragma once

#include "WynfoldCore/Engine/AppIcon.h"
#include "WynfoldCore/Foundation/Date.h"

#include <cstdint>
#include <optional>
#include <string>

namespace wynfold::platform {

enum class ActivationPolicy {
    regular,    // an ordinary app with windows the user works in
    accessory,  // panels and menus only; never listed
    prohibited, // a background process
};

struct RunningApplication {
    std::int32_t pid = 0;
    std::optional<std::string> bundleID;
    std::optional<std::string> localizedName;
    std::optional<Date> launchDate;
    ActivationPolicy activationPolicy = ActivationPolicy::regular;
    bool isHidden = false;
    bool isFinishedLaunching = true;
    bool isTerminated = false;
    std::optional<std::string> bundlePath; // where the app is installed
    std::optional<AppIcon> icon;

    bool operator==(const RunningApplication&) const = default;
};

} // namespace wynfold::platform
