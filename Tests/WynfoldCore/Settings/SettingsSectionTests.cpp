// The Settings page's sections: their order, titles and symbols.
#include "WynfoldCore/Settings/SettingsSection.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

TEST(SettingsSection, TitlesSymbolsAndRawValues) {
    const std::tuple<SettingsSection, std::string_view, std::string_view> cases[] = {
        {SettingsSection::general, "General", "gearshape"},
        {SettingsSection::restore, "Restore", "arrow.uturn.backward"},
        {SettingsSection::permissions, "Permissions", "hand.raised"},
        {SettingsSection::help, "Help", "questionmark.circle"},
    };
    // One index walks the expected rows and allSettingsSections together, so swapping two sections
    // fails here even when their titles and symbols are right.
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        const auto& [section, title, symbolName] = cases[index];
        EXPECT_EQ(allSettingsSections[index], section);
        // The raw value doubles as the title, so renaming a title also changes whatever relies on
        // the raw value.
        EXPECT_EQ(rawValue(section), title);
        EXPECT_EQ(symbol(section), symbolName);
    }
}

} // namespace
} // namespace wynfold
