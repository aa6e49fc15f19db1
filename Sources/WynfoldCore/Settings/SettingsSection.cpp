/*
 * Gives each settings section its title and the name of its symbol through two separate switches,
 * so a new section needs a case in both.
 */
#include "WynfoldCore/Settings/SettingsSection.h"

namespace wynfold {

std::string_view rawValue(SettingsSection section) {
    switch (section) {
    case SettingsSection::general:
        return "General";
    case SettingsSection::restore:
        return "Restore";
    case SettingsSection::permissions:
        return "Permissions";
    case SettingsSection::help:
        return "Help";
    }
    // A value outside the enumerators gets an empty view here, not a title that belongs to another
    // section.
    return {};
}

std::string_view symbol(SettingsSection section) {
    switch (section) {
    case SettingsSection::general:
        return "gearshape";
    case SettingsSection::restore:
        return "arrow.uturn.backward";
    case SettingsSection::permissions:
        return "hand.raised";
    case SettingsSection::help:
        return "questionmark.circle";
    }
    return {};
}

} // namespace wynfold
