/*
 * Gives each refusal its English sentence through a switch without a default label.
 */
#include "WynfoldCore/Catalog/SetupCatalogError.h"

namespace wynfold {

std::string_view description(SetupCatalogError error) {
    switch (error) {
    case SetupCatalogError::emptyName:
        return "Give your setup a name.";
    case SetupCatalogError::duplicateName:
        return "A setup with that name already exists. Choose another name.";
    case SetupCatalogError::missingSetup:
        return "This setup is no longer available. Close this sheet and try again.";
    case SetupCatalogError::emptyWindows:
        return "Open an app window before saving a setup.";
    }
    // Reached only by a value outside the enumerators, which gets an empty text.
    return "";
}

} // namespace wynfold
