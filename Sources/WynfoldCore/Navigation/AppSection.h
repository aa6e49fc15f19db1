// The part of the main window the user is in: one of the sidebar's pages or Settings. Its
// name as the window shows it is the shell's to say (WindowPlan's `sectionTitle`).
#pragma once

#include <array>

namespace wynfold {

enum class AppSection { home, setups, windows, activity, settings };

// In the order of the sidebar, Settings last.
inline constexpr std::array<AppSection, 5> allAppSections{AppSection::home, AppSection::setups,
                                                          AppSection::windows, AppSection::activity,
                                                          AppSection::settings};

} // namespace wynfold
