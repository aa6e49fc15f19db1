#include "WynfoldUI/Kit/FocusRing.h"

#include <QPen>
#include <QWidget>

namespace wynfold::ui {

bool hasKeyboardFocus(const QWidget& widget) {
    return widget.hasFocus() && widget.window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

void paintFocusRing(QPainter& painter, const QColor& color, const QRectF& rect, double radius,
                    double width) {
    painter.setPen(QPen(color, width));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(rect, radius, radius);
}

} // namespace wynfold::ui
