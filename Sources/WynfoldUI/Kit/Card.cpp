/*
 * Keeps a look made of theme colours rather than fixed ones and resolves them against the current
 * palette at every paint, so a new palette needs only a repaint. The constructor with a column
 * delegates to the plain one, then adds the layout that content() hands out. Painting goes from
 * back to front: fill, tint, hairline.
 */
#include "WynfoldUI/Kit/Card.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace wynfold::ui {

Card::Look Card::outlined(double radius) {
    return {.fill = &WynfoldTheme::surface,
            .edge = Edge{&WynfoldTheme::line, Line::centred},
            .radius = radius};
}

Card::Card(Look look, QWidget* parent)
    : QWidget(parent)
    , look_(std::move(look)) {}

Card::Card(Look look, Column column, QWidget* parent)
    : Card(std::move(look), parent) {
    content_ = new QVBoxLayout(this);
    content_->setContentsMargins(column.padding, column.padding, column.padding, column.padding);
    content_->setSpacing(column.spacing);
}

QVBoxLayout* Card::content() const {
    Q_ASSERT(content_);
    return content_;
}

void Card::paintEvent(QPaintEvent*) {
    const auto theme = WynfoldTheme::of(palette());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF whole(rect());
    // A one-pixel line drawn half a pixel in lies wholly within the card.
    const double inset = 0.5;
    const auto halfIn = whole.adjusted(inset, inset, -inset, -inset);
    const bool centred = look_.edge && look_.edge->line == Line::centred;
    QPainterPath shape;
    shape.addRoundedRect(centred ? halfIn : whole, look_.radius, look_.radius);
    painter.fillPath(shape, look_.fill(theme));
    if (look_.trailingTint) {
        QLinearGradient tint(QPointF(0, 0), QPointF(width(), 0));
        tint.setColorAt(0, Qt::transparent);
        tint.setColorAt(1, (*look_.trailingTint)(theme));
        painter.fillPath(shape, tint);
    }
    if (!look_.edge)
        return;
    // An inside line runs half a pixel within the fill, so its radius shrinks by as much to keep
    // the curves parallel: a fill of radius 14 gets a line of 13.5. A centred line follows the
    // fill's own path.
    const double lineRadius = centred ? look_.radius : look_.radius - inset;
    painter.setPen(QPen(look_.edge->color(theme), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(halfIn, lineRadius, lineRadius);
}

} // namespace wynfold::ui
