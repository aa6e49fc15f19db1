/*
 * Picks the sheet's title by mode; only an update names its setup, with the word "setup" standing
 * in when absent.
 */
#include "WynfoldCore/Setups/SetupEditorRequest.h"

namespace wynfold {

std::string SetupEditorRequest::title() const {
    switch (mode) {
    case Mode::create:
        return "Save a setup";
    case Mode::rename:
        return "Rename setup";
    case Mode::update:
        return "Update “" + (setup ? setup->name : std::string("setup")) + "”?";
    }
    return "Save a setup";
}

} // namespace wynfold
