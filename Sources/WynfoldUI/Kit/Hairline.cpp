/*
 * Fixes only the line's thickness and leaves its length to the layout; the colour is read from the
 * palette at each paint.
 */
#include "WynfoldUI/Kit/Hairline.h"

#include "WynfoldUI/Kit/WynfoldTheme.h"

#include <QPainter>

namespace wynfold::ui {

Hairline::Hairline(QWidget* parent, Qt::Orientation orientation)
    : QWidget(parent) {
    if (orientation == Qt::Horizontal)
        setFixedHeight(1);
    else
        setFixedWidth(1);
}

void Hairline::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), WynfoldTheme::of(palette()).line);
}

} // namespace wynfold::ui
