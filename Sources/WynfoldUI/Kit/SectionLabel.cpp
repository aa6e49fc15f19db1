#include "WynfoldUI/Kit/SectionLabel.h"

#include "WynfoldUI/Kit/Fonts.h"
#include "WynfoldUI/Kit/ThemeFollower.h"

namespace wynfold::ui {

SectionLabel::SectionLabel(std::string_view text, QWidget* parent)
    : PlainLabel(text, parent) {
    setFont(systemFont(10, QFont::DemiBold, 1.6));
    followTheme(this, [this](const WynfoldTheme& theme) {
        setColor(this, QPalette::WindowText, theme.secondary);
    });
}

} // namespace wynfold::ui
