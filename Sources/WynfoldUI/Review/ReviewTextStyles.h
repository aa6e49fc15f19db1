// The text styles of the review sheet and its rows: the app's own, with a semibold title.
#pragma once

#include "WynfoldUI/Kit/TextStyles.h"

namespace wynfold::ui::review {

inline QFont titleFont() {
    return title2Font(QFont::DemiBold);
}
using ui::calloutFont;
using ui::captionFont;
using ui::headlineFont;

} // namespace wynfold::ui::review
