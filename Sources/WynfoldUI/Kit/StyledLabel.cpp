/*
 * Sets the font directly and leaves the colour to useTextRole, which reapplies it on palette
 * changes; the wrapping variant only adds word wrap to the same label.
 */
#include "WynfoldUI/Kit/StyledLabel.h"

#include "WynfoldUI/Kit/ThemeFollower.h"

namespace wynfold::ui {

PlainLabel* styledLabel(std::string_view text, const QFont& font, TextRole role, QWidget* parent) {
    auto* label = new PlainLabel(text, parent);
    label->setFont(font);
    useTextRole(label, role);
    return label;
}

PlainLabel* wrappingStyledLabel(std::string_view text, const QFont& font, TextRole role,
                                QWidget* parent) {
    auto* label = styledLabel(text, font, role, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace wynfold::ui
