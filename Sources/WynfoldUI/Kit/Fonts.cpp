/*
 * Copies the application's font or the desktop's fixed-width font and overrides size and weight on
 * the copy, so the family carries over.
 */
#include "WynfoldUI/Kit/Fonts.h"

#include <QApplication>
#include <QFontDatabase>

namespace wynfold::ui {

QFont systemFont(int pixelSize, QFont::Weight weight, qreal tracking) {
    QFont font = QApplication::font();
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    // Zero leaves the application font's own letter spacing in place.
    if (tracking != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, tracking);
    return font;
}

QFont monospacedFont(int pixelSize, QFont::Weight weight) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

} // namespace wynfold::ui
