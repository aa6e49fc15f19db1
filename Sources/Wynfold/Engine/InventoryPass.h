// What one window inventory builds up while it walks the window list, discarded at its end.
#pragma once

#include "Wynfold/Engine/SurfaceChecks.h"
#include "Wynfold/Engine/WindowEngine.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace wynfold {

struct WindowEngine::InventoryPass {
    InventoryOptions options;
    bool trusted = false;    // Accessibility may be used at all
    std::int32_t ownPID = 0; // this app's own process, whose windows are never listed
    std::set<std::uint64_t> activeDesktops;
    // Each app's window elements, filled at most once per pass.
    ElementsByProcess elements;
    // Windows' Desktops as the off-Desktop exposure already read them.
    Memberships memberships;
    // For the browser: the Desktops that hold one of its exposed standard windows.
    std::map<std::int32_t, std::set<std::uint64_t>> nativeDesktops;
    std::set<std::string> unavailableApps;
    SurfaceChecks orderedIn;
    // Running apps by process, each looked up once per pass.
    std::map<std::int32_t, std::optional<platform::RunningApplication>> apps;
};

} // namespace wynfold
