// The text styles of the review sheet and its rows, in device-independent pixels.
#pragma once

#include "WynfoldUI/Kit/Fonts.h"

namespace wynfold::ui::review {

inline QFont titleFont() {
    return systemFont(17, QFont::DemiBold);
}
inline QFont headlineFont() {
    return systemFont(13, QFont::DemiBold);
}
inline QFont calloutFont(QFont::Weight weight = QFont::Normal) {
    return systemFont(12, weight);
}
inline QFont captionFont() {
    return systemFont(11);
}

} // namespace wynfold::ui::review
