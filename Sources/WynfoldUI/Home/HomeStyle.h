// The Home page's type vocabulary: its section headings, over the Kit's labels in theme colours.
#pragma once

#include "WynfoldUI/Kit/PlainLabel.h"
#include "WynfoldUI/Kit/StyledLabel.h"
#include "WynfoldUI/Kit/TextStyles.h"
#include "WynfoldUI/Kit/WynfoldTheme.h"

#include <QFont>
#include <string_view>

namespace wynfold::ui {

// A section heading: 17 semibold.
QFont sectionHeadingFont();

// A section's heading, found as a heading by screen readers: "Screens", "Switch setup".
PlainLabel* sectionHeading(std::string_view title, QWidget* parent);

} // namespace wynfold::ui
