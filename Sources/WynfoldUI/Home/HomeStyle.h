// The Home page's type and colour vocabulary: its text styles in device-independent pixels,
// translucent theme colours, and labels that keep their colour when the appearance turns.
#pragma once

#include "WynfoldUI/Kit/PlainLabel.h"
#include "WynfoldUI/Kit/TextStyles.h"
#include "WynfoldUI/Kit/WynfoldTheme.h"

#include <QFont>
#include <functional>
#include <string_view>

namespace wynfold::ui {

using ThemeColor = std::function<QColor(const WynfoldTheme&)>;

// `color` with its opacity multiplied by `opacity`.
QColor faded(QColor color, double opacity);

// A section heading: 17 semibold.
QFont sectionHeadingFont();

// Colours of text by their role.
QColor secondaryColor(const WynfoldTheme& theme);
QColor tertiaryColor(const WynfoldTheme& theme);

// A plain-text label in `font`, drawn in `color` of the current theme.
PlainLabel* styledLabel(std::string_view text, const QFont& font, ThemeColor color,
                        QWidget* parent);
// A section's heading: "Screens", "Switch setup".
PlainLabel* sectionHeading(std::string_view title, QWidget* parent);

} // namespace wynfold::ui
