/*
 * Paints a rounded background behind whatever is placed in its layout. The Look holds functions of
 * the theme rather than finished colours, and each paint resolves them against the current
 * palette, so a palette change needs no new Look.
 */
#include "WynfoldUI/Parts/Panel.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace wynfold::ui {

Panel::Panel(Look look, int padding, QWidget* parent)
    : QWidget(parent)
    , look_(std::move(look))
    , content_(new QVBoxLayout(this)) {
    content_->setContentsMargins(padding, padding, padding, padding);
    content_->setSpacing(0);
}

// Only the painting changes; the padding given to the constructor stays.
void Panel::setLook(Look look) {
    look_ = std::move(look);
    update();
}

void Panel::paintEvent(QPaintEvent*) {
    const auto theme = WynfoldTheme::of(palette());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), look_.radius, look_.radius);
    painter.fillPath(shape, look_.fill(theme));
    // The tint goes over the fill and under the border, through the same path, so it keeps to the
    // rounded corners.
    if (look_.trailingTint) {
        QLinearGradient tint(QPointF(0, 0), QPointF(width(), 0));
        const auto end = (*look_.trailingTint)(theme);
        tint.setColorAt(0, Qt::transparent);
        tint.setColorAt(1, end);
        painter.fillPath(shape, tint);
    }
    if (look_.border) {
        // Drawn half a pixel inside, so that the whole line lies within the panel.
        painter.setPen(QPen((*look_.border)(theme), 1));
        painter.setBrush(Qt::NoBrush);
        // The radius shrinks with the rectangle to keep the corners concentric: 14 becomes 13.5.
        const double inset = 0.5;
        painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset),
                                look_.radius - inset, look_.radius - inset);
    }
}

} // namespace wynfold::ui
