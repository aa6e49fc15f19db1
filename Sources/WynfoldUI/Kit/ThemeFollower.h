// Keeps a widget's own colours in step with the appearance: the theme colours it takes are
// chosen again whenever the palette it inherits turns light or dark.
#pragma once

#include "WynfoldUI/Kit/WynfoldTheme.h"

#include <QWidget>
#include <functional>

namespace wynfold::ui {

// Calls `apply` with the theme of the widget's palette now and after every palette change.
void followTheme(QWidget* widget, std::function<void(const WynfoldTheme&)> apply);

// Draws the widget's text in the colour of `role`, in either appearance; called again, it
// changes the role.
void useTextRole(QWidget* widget, TextRole role);
// Draws the widget's text in the theme's secondary colour, in either appearance.
void useSecondaryText(QWidget* widget);

// Sets one colour role of the widget's own palette.
void setColor(QWidget* widget, QPalette::ColorRole role, const QColor& color);

} // namespace wynfold::ui
