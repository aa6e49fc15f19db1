#include "WynfoldUI/Kit/TrayImage.h"

#include <QPainter>
#include <QPixmap>

namespace wynfold::ui {

QColor TrayImage::color(ColorScheme panel) {
    return WynfoldTheme::of(panel).primary;
}

QImage TrayImage::render(const QColor& color, int side, qreal scale) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(side / 2.0, side / 2.0);
    painter.scale(scale, scale);
    painter.setBrush(Qt::NoBrush);

    // The image's y axis points down, so the ellipse turns by -35 degrees to rise to the right.
    painter.save();
    painter.rotate(-35);
    painter.setPen(QPen(color, 1.5));
    painter.drawEllipse(QRectF(-10, -5, 20, 10));
    painter.restore();

    painter.setPen(QPen(color, 1.4));
    painter.drawRoundedRect(QRectF(-3.25, -2.25, 6.5, 4.5), 1, 1);
    return image;
}

QIcon TrayImage::icon(const QColor& color) {
    QIcon icon;
    for (const int side : {16, 22, 24, 32, 48, 64}) {
        // The drawing is laid out on a square `width` (22) wide; scaled, it fills each square.
        const qreal scale = side / static_cast<qreal>(width);
        icon.addPixmap(QPixmap::fromImage(render(color, side, scale)));
    }
    return icon;
}

} // namespace wynfold::ui
