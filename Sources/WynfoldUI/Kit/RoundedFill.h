// The soft rounded shape that cards, fields and panels draw behind their content: one colour,
// no outline, the widget's whole rectangle.
#pragma once

#include <QColor>

class QWidget;

namespace wynfold::ui {

// Paints `widget`'s rectangle with `radius` corners in `color`; call it from its paintEvent.
void fillRoundedShape(QWidget& widget, const QColor& color, qreal radius);

} // namespace wynfold::ui
