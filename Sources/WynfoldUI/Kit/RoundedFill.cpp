/*
 * Draws a borderless rounded rectangle through a painter of its own, so the caller must have none
 * active on the widget.
 */
#include "WynfoldUI/Kit/RoundedFill.h"

#include <QPainter>
#include <QWidget>

namespace wynfold::ui {

void fillRoundedShape(QWidget& widget, const QColor& color, qreal radius) {
    QPainter painter(&widget);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawRoundedRect(QRectF(widget.rect()), radius, radius);
}

} // namespace wynfold::ui
