// The key that tells apps apart when windows are counted or grouped per app: the app id, or,
// for an app without one, its process id.
#pragma once

#include <cstdint>
#include <string>

namespace wynfold {

// The app id, or "pid:" followed by the process id in decimal when the app id is empty.
inline std::string appKey(const std::string& bundleID, std::int32_t pid) {
    return bundleID.empty() ? "pid:" + std::to_string(pid) : bundleID;
}

} // namespace wynfold
