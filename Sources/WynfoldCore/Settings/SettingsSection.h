// The sections of the Settings page, in the order of its section row.
#pragma once

#include <array>
#include <string_view>

namespace wynfold {

enum class SettingsSection { general, restore, permissions, help };

inline constexpr std::array<SettingsSection, 4> allSettingsSections{
    SettingsSection::general, SettingsSection::restore, SettingsSection::permissions,
    SettingsSection::help};

// The section's title, which is also its identifier: "General", "Restore", "Permissions",
// "Help".
std::string_view rawValue(SettingsSection section);
// The name of the symbol beside the title, e.g. "gearshape".
std::string_view symbol(SettingsSection section);

} // namespace wynfold
