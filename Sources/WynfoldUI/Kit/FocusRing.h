// The keyboard focus ring every Kit control draws: the accent colour around the control's own
// shape, shown only once the keyboard has moved the focus in the window, as desktop toolkits do.
#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>

class QWidget;

namespace wynfold::ui {

// The widget has the focus and the keyboard moved it there in this window.
bool hasKeyboardFocus(const QWidget& widget);

// A rounded ring of `width` along `rect`, leaving the painter's pen and brush changed.
void paintFocusRing(QPainter& painter, const QColor& color, const QRectF& rect, double radius,
                    double width = 2);

} // namespace wynfold::ui
