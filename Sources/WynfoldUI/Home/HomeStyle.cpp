#include "WynfoldUI/Home/HomeStyle.h"

#include "WynfoldUI/Kit/Fonts.h"

namespace wynfold::ui {

QColor faded(QColor color, double opacity) {
    color.setAlphaF(static_cast<float>(color.alphaF() * opacity));
    return color;
}

QFont sectionHeadingFont() {
    return systemFont(17, QFont::DemiBold);
}

QColor secondaryColor(const WynfoldTheme& theme) {
    return theme.secondary;
}

QColor tertiaryColor(const WynfoldTheme& theme) {
    return faded(theme.primary, 0.42);
}

PlainLabel* sectionHeading(std::string_view title, QWidget* parent) {
    return styledLabel(
        title, sectionHeadingFont(), [](const WynfoldTheme& theme) { return theme.primary; },
        parent);
}

} // namespace wynfold::ui
