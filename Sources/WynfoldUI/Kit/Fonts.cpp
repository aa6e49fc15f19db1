#include "WynfoldUI/Kit/Fonts.h"

#include <QApplication>

namespace wynfold::ui {

QFont systemFont(int pixelSize, QFont::Weight weight, qreal tracking) {
    QFont font = QApplication::font();
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    if (tracking != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, tracking);
    return font;
}

} // namespace wynfold::ui
