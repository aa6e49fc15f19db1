#include "WynfoldUI/Kit/TrayImage.h"

#include "WynfoldUI/Kit/Symbols.h"

#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cmath>

namespace wynfold::ui {
namespace {

constexpr int traySides[] = {16, 22, 24, 32, 48, 64};

double luminance(const QColor& color) {
    const auto channel = [](double value) {
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) +
           0.0722 * channel(color.blueF());
}

// How well `ink` reads on the panel's lightest and darkest colours: the lower of the two.
double worstContrast(const QColor& ink, const QColor& lightest, const QColor& darkest) {
    return std::min(contrastRatio(ink, lightest), contrastRatio(ink, darkest));
}

// `drawn` with a ring of `outline` one pixel wide (at `scale`) around everything drawn in it.
QImage outlined(const QImage& drawn, const QColor& outline, qreal scale) {
    QImage ring(drawn.size(), QImage::Format_ARGB32_Premultiplied);
    ring.fill(Qt::transparent);
    {
        QPainter painter(&ring);
        const qreal step = std::max<qreal>(1, scale);
        for (const auto& [dx, dy] :
             {std::pair{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}})
            painter.drawImage(QPointF(dx * step, dy * step), drawn);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(ring.rect(), outline);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.drawImage(0, 0, drawn);
    }
    return ring;
}

} // namespace

double contrastRatio(const QColor& a, const QColor& b) {
    const double first = luminance(a);
    const double second = luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

TrayInk TrayImage::inkOn(const std::vector<QColor>& panel, std::optional<QColor> trayForeground,
                         ColorScheme desktop) {
    const auto dark = WynfoldTheme::of(ColorScheme::light).primary;
    const auto light = WynfoldTheme::of(ColorScheme::dark).primary;
    if (panel.empty()) {
        const auto color = desktop == ColorScheme::dark ? light : dark;
        return {.color = color, .outline = color == light ? dark : light};
    }
    // The lightest and darkest of the panel's colours, a few stray pixels (a neighbour's
    // antialiased edge) aside.
    std::vector<double> levels;
    levels.reserve(panel.size());
    for (const auto& color : panel)
        levels.push_back(luminance(color));
    std::vector<std::size_t> order(panel.size());
    for (std::size_t index = 0; index < order.size(); ++index)
        order[index] = index;
    std::ranges::sort(order, {}, [&](std::size_t index) { return levels[index]; });
    const auto& darkest = panel[order[order.size() / 10]];
    const auto& lightest = panel[order[order.size() - 1 - order.size() / 10]];

    if (trayForeground && worstContrast(*trayForeground, lightest, darkest) >= panelContrast)
        return {.color = *trayForeground};
    const bool darkReads =
        worstContrast(dark, lightest, darkest) >= worstContrast(light, lightest, darkest);
    const auto color = darkReads ? dark : light;
    if (worstContrast(color, lightest, darkest) >= panelContrast)
        return {.color = color};
    return {.color = color, .outline = darkReads ? light : dark};
}

QImage TrayImage::render(const TrayInk& ink, int side, qreal scale) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(side / 2.0, side / 2.0);
        painter.scale(scale, scale);
        painter.setBrush(Qt::NoBrush);

        // The image's y axis points down, so the ellipse turns by -35 degrees to rise to the
        // right.
        painter.save();
        painter.rotate(-35);
        painter.setPen(QPen(ink.color, 1.5));
        painter.drawEllipse(QRectF(-10, -5, 20, 10));
        painter.restore();

        painter.setPen(QPen(ink.color, 1.4));
        painter.drawRoundedRect(QRectF(-3.25, -2.25, 6.5, 4.5), 1, 1);
    }
    return ink.outline ? outlined(image, *ink.outline, scale) : image;
}

QIcon TrayImage::icon(const TrayInk& ink) {
    QIcon icon;
    for (const int side : traySides) {
        // The drawing is laid out on a square `width` (22) wide; scaled, it fills each square.
        const qreal scale = side / static_cast<qreal>(width);
        icon.addPixmap(QPixmap::fromImage(render(ink, side, scale)));
    }
    return icon;
}

QIcon TrayImage::symbol(std::string_view name, const TrayInk& ink) {
    QIcon icon;
    for (const int side : traySides) {
        const qreal scale = side / static_cast<qreal>(width);
        // The symbol a little inside the square, as the drawing is, with room for an outline.
        const int size = static_cast<int>(std::lround(18 * scale));
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            const auto drawn = symbolPixmap(name, ink.color, size, 1);
            painter.drawPixmap((side - size) / 2, (side - size) / 2, drawn);
        }
        icon.addPixmap(
            QPixmap::fromImage(ink.outline ? outlined(image, *ink.outline, scale) : image));
    }
    return icon;
}

} // namespace wynfold::ui
