// A section's name as the window shows it, e.g. "Home": in the sidebar, the header, the
// buttons that lead to it and the screenshot files. The one place a section is spelt out.
#pragma once

#include "WynfoldCore/Navigation/AppSection.h"

#include <string>

namespace wynfold::ui {

std::string sectionTitle(AppSection section);

} // namespace wynfold::ui
