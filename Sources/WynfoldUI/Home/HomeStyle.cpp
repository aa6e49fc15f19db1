#include "WynfoldUI/Home/HomeStyle.h"

#include "WynfoldUI/Kit/Fonts.h"

namespace wynfold::ui {

QFont sectionHeadingFont() {
    return systemFont(17, QFont::DemiBold);
}

PlainLabel* sectionHeading(std::string_view title, QWidget* parent) {
    return styledLabel(title, sectionHeadingFont(), TextRole::primary, parent);
}

} // namespace wynfold::ui
