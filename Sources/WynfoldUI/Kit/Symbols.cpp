#include "WynfoldUI/Kit/Symbols.h"

#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>

namespace wynfold::ui {
namespace {

QString resourcePath(std::string_view name) {
    return QStringLiteral(":/wynfold/Symbols/") +
           QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())) +
           QStringLiteral(".svg");
}

// The SVGs are drawn on a 24-unit grid with strokes of about 1.8 units. Drawn small, such a
// stroke is thinner than a pixel, and its antialiased pixels come out far lighter than the
// colour asked for: a small symbol's strokes are widened to `thinnestStroke` pixels, as icon
// sets draw their small sizes.
constexpr double thinnestStroke = 1.5;
constexpr double grid = 24;
constexpr double usualStroke = 1.8;

QByteArray withStrokesFor(QByteArray svg, int size) {
    const double widening = thinnestStroke * grid / (usualStroke * size);
    if (widening <= 1)
        return svg;
    static const QRegularExpression strokeWidth(QStringLiteral("stroke-width=\"([0-9.]+)\""));
    auto text = QString::fromUtf8(svg);
    QString widened;
    qsizetype copied = 0;
    for (auto match = strokeWidth.globalMatch(text); match.hasNext();) {
        const auto found = match.next();
        widened += text.mid(copied, found.capturedStart() - copied);
        widened +=
            QStringLiteral("stroke-width=\"%1\"").arg(found.captured(1).toDouble() * widening);
        copied = found.capturedEnd();
    }
    widened += text.mid(copied);
    return widened.toUtf8();
}

QPixmap render(std::string_view name, const QColor& color, int size, qreal devicePixelRatio) {
    QFile file(resourcePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QSvgRenderer renderer(withStrokesFor(file.readAll(), size));
    if (!renderer.isValid())
        return {};
    const int pixels = static_cast<int>(size * devicePixelRatio + 0.5);
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    // The SVGs only give the shape, in black; the colour is the view's. What a symbol draws in
    // white is a hole in that shape (the check in a filled shield), so tinting never covers it.
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int ink = qAlpha(line[x]) * (255 - qGray(line[x])) / 255;
            line[x] = qRgba(color.red(), color.green(), color.blue(), ink * color.alpha() / 255);
        }
    }
    auto pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

// Draws the symbol only at the sizes a view asks for, when it asks.
class SymbolIconEngine final : public QIconEngine {
public:
    SymbolIconEngine(std::string name, QColor color, QColor disabled)
        : name_(std::move(name))
        , color_(color)
        , disabled_(disabled) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        return symbolPixmap(name_, mode == QIcon::Disabled ? disabled_ : color_,
                            std::min(size.width(), size.height()));
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        auto pixmap = this->pixmap(size * scale, mode, state);
        pixmap.setDevicePixelRatio(scale);
        return pixmap;
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal scale = painter->device()->devicePixelRatioF();
        painter->drawPixmap(rect, scaledPixmap(rect.size(), mode, state, scale));
    }
    QIconEngine* clone() const override { return new SymbolIconEngine(name_, color_, disabled_); }

private:
    std::string name_;
    QColor color_;
    QColor disabled_;
};

} // namespace

bool hasSymbol(std::string_view name) {
    return QFile::exists(resourcePath(name));
}

QPixmap symbolPixmap(std::string_view name, const QColor& color, int size, qreal devicePixelRatio) {
    // Views draw the same few symbols again and again; each is rendered once per look.
    static QHash<QString, QPixmap> rendered;
    const auto key = QStringLiteral("%1|%2|%3|%4")
                         .arg(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())))
                         .arg(color.rgba())
                         .arg(size)
                         .arg(devicePixelRatio);
    if (const auto found = rendered.constFind(key); found != rendered.constEnd())
        return *found;
    auto pixmap = render(name, color, size, devicePixelRatio);
    rendered.insert(key, pixmap);
    return pixmap;
}

QIcon symbolIcon(std::string_view name, const QColor& color, const QColor& disabled) {
    if (!hasSymbol(name))
        return {};
    return QIcon(new SymbolIconEngine(std::string(name), color, disabled));
}

} // namespace wynfold::ui
