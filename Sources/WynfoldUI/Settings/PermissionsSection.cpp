#include "WynfoldUI/Settings/PermissionsSection.h"

#include "WynfoldUI/Shell/PlaceholderPage.h"

namespace wynfold::ui {

// The window-access card comes with the setup guide; until then the section says so.
QWidget* permissionsSection(WynfoldModel&, QWidget* parent) {
    return new PlaceholderPage("The window-access card, with the steps to allow or repair window "
                               "access, comes here with a later version of Wynfold.",
                               parent);
}

} // namespace wynfold::ui
