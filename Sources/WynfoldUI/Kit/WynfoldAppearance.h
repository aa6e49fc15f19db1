// The user's choice of appearance, stored under "appearance" as "system", "light" or "dark".
#pragma once

#include "WynfoldUI/Kit/WynfoldTheme.h"

#include <array>
#include <optional>
#include <string_view>

namespace wynfold {
struct DefaultsValue;
}

namespace wynfold::ui {

enum class WynfoldAppearance { system, light, dark };

inline constexpr std::array<WynfoldAppearance, 3> allAppearances{
    WynfoldAppearance::system, WynfoldAppearance::light, WynfoldAppearance::dark};

inline constexpr std::string_view appearanceDefaultsKey = "appearance";

std::string_view rawValue(WynfoldAppearance appearance);
// Exact and case-sensitive; any other text gives nothing.
std::optional<WynfoldAppearance> appearanceFromRawValue(std::string_view text);
// The stored value as the app reads it: anything but one of the three texts is `system`.
WynfoldAppearance storedAppearance(const std::optional<DefaultsValue>& value);
// The segment's label: "System", "Light", "Dark".
std::string_view label(WynfoldAppearance appearance);
// The scheme a window shows: the choice itself, or the desktop's for `system`.
ColorScheme colorScheme(WynfoldAppearance appearance, ColorScheme desktop);

} // namespace wynfold::ui
