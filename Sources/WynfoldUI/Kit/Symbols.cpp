#include "WynfoldUI/Kit/Symbols.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

namespace wynfold::ui {
namespace {

QString resourcePath(std::string_view name) {
    return QStringLiteral(":/wynfold/Symbols/") +
           QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())) +
           QStringLiteral(".svg");
}

} // namespace

bool hasSymbol(std::string_view name) {
    return QFile::exists(resourcePath(name));
}

QPixmap symbolPixmap(std::string_view name, const QColor& color, int size, qreal devicePixelRatio) {
    QSvgRenderer renderer(resourcePath(name));
    if (!renderer.isValid())
        return {};
    const int pixels = static_cast<int>(size * devicePixelRatio + 0.5);
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    // The SVGs only give the shape; the colour is the view's.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), color);
    painter.end();
    auto pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QIcon symbolIcon(std::string_view name, const QColor& color) {
    QIcon icon;
    for (const int size : {16, 18, 22, 24, 32})
        for (const qreal ratio : {1.0, 2.0})
            icon.addPixmap(symbolPixmap(name, color, size, ratio));
    return icon;
}

} // namespace wynfold::ui
