/*
 * Builds section headings: sectionHeading() gives a new HeadingLabel the shared font and the
 * primary text role, and returns it as a plain label.
 */
#include "WynfoldUI/Home/HomeStyle.h"

#include "WynfoldUI/Kit/Fonts.h"
#include "WynfoldUI/Kit/HeadingLabel.h"
#include "WynfoldUI/Kit/ThemeFollower.h"

namespace wynfold::ui {

QFont sectionHeadingFont() {
    return systemFont(17, QFont::DemiBold);
}

PlainLabel* sectionHeading(std::string_view title, QWidget* parent) {
    auto* heading = new HeadingLabel(title, parent);
    heading->setFont(sectionHeadingFont());
    useTextRole(heading, TextRole::primary);
    return heading;
}

} // namespace wynfold::ui
