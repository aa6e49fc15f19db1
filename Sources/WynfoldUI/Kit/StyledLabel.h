// Plain-text labels drawn in one of the theme's text roles, which they keep when the appearance
// turns: one that stays on its line, and one that wraps onto as many lines as it needs.
#pragma once

#include "WynfoldUI/Kit/PlainLabel.h"
#include "WynfoldUI/Kit/WynfoldTheme.h"

#include <QFont>
#include <string_view>

namespace wynfold::ui {

// A plain-text label in `font`, drawn in the colour of `role` in the current theme.
PlainLabel* styledLabel(std::string_view text, const QFont& font, TextRole role, QWidget* parent);
// The same, wrapping its text at word boundaries when it is narrower than the text.
PlainLabel* wrappingStyledLabel(std::string_view text, const QFont& font, TextRole role,
                                QWidget* parent);

} // namespace wynfold::ui
