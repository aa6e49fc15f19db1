// The app's text styles, at the desktop sizes they stand for: title2 17 px, headline 13 px
// semibold, callout 12 px and caption 11 px. Every page takes its type from here, so that the same
// role reads the same everywhere.
#pragma once

#include "WynfoldUI/Kit/Fonts.h"

namespace wynfold::ui {

inline QFont title2Font(QFont::Weight weight = QFont::Normal) {
    return systemFont(17, weight);
}
inline QFont headlineFont() {
    return systemFont(13, QFont::DemiBold);
}
inline QFont calloutFont(QFont::Weight weight = QFont::Normal) {
    return systemFont(12, weight);
}
inline QFont captionFont(QFont::Weight weight = QFont::Normal) {
    return systemFont(11, weight);
}

} // namespace wynfold::ui
