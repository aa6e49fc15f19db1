// The sections of the Settings page, in the order of its section row.
#pragma once

namespace wynfold {

enum class SettingsSection { general, restore, permissions, help };

} // namespace wynfold
