// What one cleanup of extra Desktops after a restore did.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace wynfold {

struct DesktopCleanupResult {
    std::int64_t removed = 0;    // Desktops removed
    std::int64_t occupied = 0;   // candidates kept because windows were on them
    std::int64_t unverified = 0; // candidates kept because they could not be verified as empty
    // Why the cleanup stopped or could not start, as a sentence for the user.
    std::optional<std::string> error;

    bool operator==(const DesktopCleanupResult&) const = default;
};

} // namespace wynfold
