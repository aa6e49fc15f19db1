// The text styles the result views and the overlay name, at the desktop sizes they stand for:
// title2 17 px, body 13 px, callout 12 px and caption 10 px.
#pragma once

#include "WynfoldUI/Kit/Fonts.h"

namespace wynfold::ui {

inline QFont title2Font(QFont::Weight weight = QFont::Normal) {
    return systemFont(17, weight);
}
inline QFont calloutFont(QFont::Weight weight = QFont::Normal) {
    return systemFont(12, weight);
}
inline QFont captionFont(QFont::Weight weight = QFont::Normal) {
    return systemFont(10, weight);
}

} // namespace wynfold::ui
