/*
 * Measures, draws and places result links without needing a widget for any of them.
 * resultLinkSize() fixes the room of one link, drawResultLink() paints within exactly that room,
 * and placeResultLinks() arranges the given sizes in an area. Measuring and drawing use the same
 * font, so a host must size its links with resultLinkSize() for the text to fit.
 */
#include "WynfoldUI/Parts/ResultLinkDrawing.h"

#include "WynfoldUI/Kit/TextStyles.h"
#include "WynfoldUI/Kit/WynfoldTheme.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace wynfold::ui {
namespace {

constexpr int rowSpacing = 12;
constexpr int columnMinimum = 145;
constexpr int gridSpacing = 8;

// Covers the half-open range from `from` up to but not including `to`; an empty range gives 0.
int tallest(const std::vector<QSize>& sizes, std::size_t from, std::size_t to) {
    int height = 0;
    for (auto index = from; index < to; ++index)
        height = std::max(height, sizes[index].height());
    return height;
}

} // namespace

QFont resultLinkFont() {
    return captionFont();
}

QSize resultLinkSize(const QString& text) {
    const QFontMetrics metrics(resultLinkFont());
    return {metrics.horizontalAdvance(text) + 1, metrics.height() + 3};
}

void drawResultLink(QPainter& painter, const QPoint& origin, const QString& text, bool pressed,
                    const WynfoldTheme& theme) {
    // The painter belongs to the host, so its font, pen, hint and clip are put back at the end.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Intersecting keeps the host's own clip in force; replacing it could paint outside the part
    // being redrawn.
    painter.setClipRect(QRect(origin, resultLinkSize(text)), Qt::IntersectClip);
    const auto font = resultLinkFont();
    const QFontMetrics metrics(font);
    painter.setFont(font);
    painter.setPen(pressed ? theme.primary : theme.secondary);
    painter.drawText(origin + QPoint(0, metrics.ascent()), text);
    painter.setPen(QPen(theme.underline, 1, Qt::DotLine));
    const qreal y = origin.y() + metrics.ascent() + 2.5;
    painter.drawLine(QPointF(origin.x(), y),
                     QPointF(origin.x() + metrics.horizontalAdvance(text), y));
    painter.restore();
}

ResultLinkPlaces placeResultLinks(const std::vector<QSize>& sizes, const QRect& area) {
    ResultLinkPlaces places;
    if (sizes.empty())
        return places;
    // One gap fewer than there are links: three links have 2 * 12 = 24 px of gaps.
    int rowWidth = rowSpacing * (static_cast<int>(sizes.size()) - 1);
    for (const auto& size : sizes)
        rowWidth += size.width();
    if (rowWidth <= area.width()) {
        int x = area.x();
        for (const auto& size : sizes) {
            places.links.emplace_back(QPoint(x, area.y()), size);
            x += size.width() + rowSpacing;
        }
        places.height = tallest(sizes, 0, sizes.size());
        return places;
    }
    // The added gap makes up for the last column having none after it. At 300 px this gives 308 /
    // 153 = 2 columns of (300 - 8) / 2 = 146 px; at 100 px the division gives 0 and one column is
    // kept.
    const int columns = std::max(1, (area.width() + gridSpacing) / (columnMinimum + gridSpacing));
    const int columnWidth = (area.width() - gridSpacing * (columns - 1)) / columns;
    int y = area.y();
    for (std::size_t first = 0; first < sizes.size(); first += static_cast<std::size_t>(columns)) {
        const auto last = std::min(sizes.size(), first + static_cast<std::size_t>(columns));
        for (auto index = first; index < last; ++index) {
            const int x = area.x() + static_cast<int>(index - first) * (columnWidth + gridSpacing);
            // The column width only sets where a link starts; the link keeps its own size.
            places.links.emplace_back(QPoint(x, y), sizes[index]);
        }
        y += tallest(sizes, first, last) + gridSpacing;
    }
    // Each row added a gap below itself, so the last one is taken off: three rows 16 px tall give
    // 3 * 24 - 8 = 64.
    places.height = y - gridSpacing - area.y();
    return places;
}

} // namespace wynfold::ui
