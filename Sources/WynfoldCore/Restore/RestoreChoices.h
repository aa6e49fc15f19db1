// The user's answer to a restore review: where saved screens go, which live window each saved
// window takes, which saved windows are left out, and which browser profile a window needs.
#pragma once

#include "WynfoldCore/Setups/BrowserProfile.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace wynfold {

struct RestoreChoices {
    // Saved screen id to connected screen id; the empty text leaves the saved screen out.
    std::map<std::string, std::string> screens;
    std::map<std::uint32_t, std::uint32_t> windows;   // saved window number to live window number
    std::set<std::uint32_t> skipped;                  // saved window numbers left out
    std::map<std::uint32_t, BrowserProfile> profiles; // saved window number to chosen profile

    bool operator==(const RestoreChoices&) const = default;
};

} // namespace wynfold
