// How the roles of the accessibility bus (AT-SPI's role names, e.g. "push button") read as the
// platform's roles (e.g. "AXButton"), so that the rules written for the platform's element trees
// read a Linux app's tree unchanged.
#pragma once

#include <string>
#include <string_view>

namespace wynfold::platform::x11::atspi {

// Whether the platform role of an element with this role depends on its multi-line state: text
// and entry elements are text areas or text fields.
bool roleDependsOnLines(std::string_view roleName);

// The platform role; "AXGroup" for roles the platform would show as a plain container.
std::string platformRole(std::string_view roleName, bool multiLine);

} // namespace wynfold::platform::x11::atspi
