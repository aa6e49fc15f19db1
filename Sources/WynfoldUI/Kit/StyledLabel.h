// Plain-text labels drawn in one of the theme's colours, which they keep when the appearance
// turns: one that stays on its line, and one that wraps onto as many lines as it needs.
#pragma once

#include "WynfoldUI/Kit/PlainLabel.h"
#include "WynfoldUI/Kit/WynfoldTheme.h"

#include <QFont>
#include <functional>
#include <string_view>

namespace wynfold::ui {

// Picks a colour from the theme: a function, or a member such as `&WynfoldTheme::accent`.
using ThemeColor = std::function<QColor(const WynfoldTheme&)>;

// A plain-text label in `font`, drawn in `color` of the current theme.
PlainLabel* styledLabel(std::string_view text, const QFont& font, ThemeColor color,
                        QWidget* parent);
// The same, wrapping its text at word boundaries when it is narrower than the text.
PlainLabel* wrappingStyledLabel(std::string_view text, const QFont& font, ThemeColor color,
                                QWidget* parent);

} // namespace wynfold::ui
