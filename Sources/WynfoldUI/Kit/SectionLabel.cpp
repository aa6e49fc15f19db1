/*
 * Sets the caption's font once, while useSecondaryText keeps its colour in step with later palette
 * changes.
 */
#include "WynfoldUI/Kit/SectionLabel.h"

#include "WynfoldUI/Kit/Fonts.h"
#include "WynfoldUI/Kit/ThemeFollower.h"

namespace wynfold::ui {

SectionLabel::SectionLabel(std::string_view text, QWidget* parent)
    : PlainLabel(text, parent) {
    setFont(systemFont(10, QFont::DemiBold, 1.6));
    useSecondaryText(this);
}

} // namespace wynfold::ui
