// Why the catalog refused to change the list of setups, with the sentence the user sees.
#pragma once

#include <string_view>

namespace wynfold {

enum class SetupCatalogError {
    emptyName,     // nothing was left of the name after trimming
    duplicateName, // another setup has the name, ignoring case and diacritics
    missingSetup,  // the setup to change is no longer in the list
    emptyWindows,  // a setup needs at least one window
};

std::string_view description(SetupCatalogError error);

} // namespace wynfold
