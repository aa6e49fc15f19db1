// The Home page's type and colour vocabulary: its text styles in device-independent pixels,
// translucent theme colours and section headings, over the Kit's labels in theme colours.
#pragma once

#include "WynfoldUI/Kit/PlainLabel.h"
#include "WynfoldUI/Kit/StyledLabel.h"
#include "WynfoldUI/Kit/TextStyles.h"
#include "WynfoldUI/Kit/WynfoldTheme.h"

#include <QFont>
#include <string_view>

namespace wynfold::ui {

// `color` with its opacity multiplied by `opacity`.
QColor faded(QColor color, double opacity);

// A section heading: 17 semibold.
QFont sectionHeadingFont();

// Colours of text by their role.
QColor secondaryColor(const WynfoldTheme& theme);
QColor tertiaryColor(const WynfoldTheme& theme);

// A section's heading: "Screens", "Switch setup".
PlainLabel* sectionHeading(std::string_view title, QWidget* parent);

} // namespace wynfold::ui
