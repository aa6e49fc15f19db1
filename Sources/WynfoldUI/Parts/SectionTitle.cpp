/*
 * Maps a section to its fixed English title; a value that matches no case gives an empty string.
 */
#include "WynfoldUI/Parts/SectionTitle.h"

namespace wynfold::ui {

std::string sectionTitle(AppSection section) {
    switch (section) {
    case AppSection::home:
        return "Home";
    case AppSection::setups:
        return "Setups";
    case AppSection::windows:
        return "Windows";
    case AppSection::activity:
        return "Activity";
    case AppSection::settings:
        return "Settings";
    }
    return {};
}

} // namespace wynfold::ui
