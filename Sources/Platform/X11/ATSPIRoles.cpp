/*
 * Translates role names by searching a fixed table, after setting apart the two roles whose
 * translation hangs on the multi-line flag. Callers can ask roleDependsOnLines() first and so
 * fetch an element's state only for those.
 */
#include "Platform/X11/ATSPIRoles.h"

#include "Platform/Accessibility/AXNames.h"

#include <utility>

namespace wynfold::platform::x11::atspi {
namespace {

// The search takes the first match, so a name entered twice would use its earlier row only.
constexpr std::pair<std::string_view, std::string_view> roles[] = {
    {"push button", ax::buttonRole},
    {"toggle button", "AXCheckBox"},
    {"check box", "AXCheckBox"},
    {"radio button", "AXRadioButton"},
    {"combo box", "AXPopUpButton"},
    {"tool bar", "AXToolbar"},
    {"document web", "AXWebArea"},
    {"page tab list", "AXTabGroup"},
    {"page tab", "AXRadioButton"}, // the platform's tabs are radio buttons of their tab group
    {"list", "AXList"},
    {"list box", "AXList"},
    {"table", "AXTable"},
    {"tree table", "AXTable"},
    {"password text", "AXTextField"},
    {"menu", "AXMenu"},
    {"menu bar", "AXMenu"},
    {"menu item", "AXMenuItem"},
    {"check menu item", "AXMenuItem"},
    {"radio menu item", "AXMenuItem"},
    {"frame", ax::windowRole},
    {"static", "AXStaticText"},
    {"label", "AXStaticText"},
    {"image", "AXImage"},
    {"link", "AXLink"},
    {"slider", "AXSlider"},
    {"scroll bar", "AXScrollBar"},
};

} // namespace

bool roleDependsOnLines(std::string_view roleName) {
    // A role named here is settled before the table is searched, so a row for it there would have
    // no effect.
    return roleName == "text" || roleName == "entry";
}

std::string platformRole(std::string_view roleName, bool multiLine) {
    if (roleDependsOnLines(roleName))
        return multiLine ? "AXTextArea" : "AXTextField";
    // Names must match whole and in case: "check box" gives "AXCheckBox", "Check Box" the group
    // role.
    for (const auto& [name, role] : roles)
        if (name == roleName)
            return std::string(role);
    return ax::groupRole;
}

} // namespace wynfold::platform::x11::atspi
