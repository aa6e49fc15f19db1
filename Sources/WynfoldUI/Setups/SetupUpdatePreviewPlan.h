// The update preview's texts and the height of its box of changed apps.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wynfold::ui {

// min(N × 58 + 14, 240): room for three rows, then the box scrolls.
int changedAppsBoxHeight(std::size_t apps);

// "3 windows in the updated setup. You can undo this update."
std::string updatedWindowCountLine(std::int64_t windowCount);

// "Could not capture: Mail, Notes. These windows will not be included.", or nothing.
std::optional<std::string> omittedAppsLine(const std::vector<std::string>& omittedApps);

} // namespace wynfold::ui
