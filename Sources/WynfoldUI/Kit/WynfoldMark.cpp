/*
 * Paints a square mark from an SVG resource, or from drawn shapes when that resource does not
 * load. The renderer is created on the first request and shared by all the widgets, and both the
 * paint event and hasIcon ask for it.
 */
#include "WynfoldUI/Kit/WynfoldMark.h"

#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <memory>

namespace wynfold::ui {
namespace {

// Loaded once; a missing or unreadable icon is not tried again.
QSvgRenderer* icon() {
    // The static's initialiser runs once, on the first call, and a failed load is kept as null.
    static const auto renderer = [] {
        auto loaded = std::make_unique<QSvgRenderer>(QStringLiteral(":/wynfold/AppIcon.svg"));
        return loaded->isValid() ? std::move(loaded) : nullptr;
    }();
    return renderer.get();
}

} // namespace

WynfoldMark::WynfoldMark(int size, QWidget* parent)
    : QWidget(parent) {
    setFixedSize(size, size);
    setAccessibleName(QString());
    setFocusPolicy(Qt::NoFocus);
}

bool WynfoldMark::hasIcon() {
    return icon() != nullptr;
}

void WynfoldMark::paintVectorMark(QPainter& painter, const QRectF& square,
                                  const WynfoldTheme& theme) {
    // Every length scales with the width alone, so the rectangle passed in is expected to be
    // square.
    const qreal size = square.width();
    const auto centre = square.center();
    // Saving here and restoring at the end gives the caller back its transform, pen and brush.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.surface);
    painter.drawRoundedRect(square, 0.22 * size, 0.22 * size);

    // With the origin at the centre, shapes are given by offsets to either side. At size 100 the
    // ellipse runs from -32 to 32 along its long axis and from -16 to 16 across it.
    painter.translate(centre);
    painter.rotate(-35); // the long axis rises to the right
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(theme.accent, 0.035 * size));
    painter.drawEllipse(QRectF(-0.32 * size, -0.16 * size, 0.64 * size, 0.32 * size));
    // Turning back by the same angle keeps the outline that follows upright.
    painter.rotate(35);

    painter.setPen(QPen(theme.primary, 0.025 * size));
    painter.drawRoundedRect(QRectF(-0.125 * size, -0.085 * size, 0.25 * size, 0.17 * size),
                            0.035 * size, 0.035 * size);
    painter.restore();
}

void WynfoldMark::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF square(0, 0, width(), height());
    if (auto* renderer = icon()) {
        // Shown whole and letterboxed when the icon is not square.
        auto target = QSizeF(renderer->defaultSize()).scaled(square.size(), Qt::KeepAspectRatio);
        // An icon twice as wide as high in a 50 pixel square becomes 50 by 25 and starts 12.5
        // pixels down.
        renderer->render(&painter, QRectF(QPointF((width() - target.width()) / 2,
                                                  (height() - target.height()) / 2),
                                          target));
        return;
    }
    paintVectorMark(painter, square, WynfoldTheme::of(palette()));
}

} // namespace wynfold::ui
