#include "WynfoldUI/Activity/ActivityRowGeometry.h"

#include "WynfoldUI/Kit/Fonts.h"
#include "WynfoldUI/Kit/QtText.h"
#include "WynfoldUI/Parts/ResultLinkDrawing.h"

#include <QFontMetrics>
#include <algorithm>

namespace wynfold::ui {
namespace {

constexpr int partSpacing = 12; // symbol, text column, chevron
constexpr int lineSpacing = 5;  // title line, detail or links; and title to time

// The height of `text` wrapped at `width`, as a word-wrapping label takes it.
int wrappedHeight(const QFont& font, int width, const QString& text) {
    return QFontMetrics(font)
        .boundingRect(QRect(0, 0, std::max(0, width), 2000), Qt::AlignLeft | Qt::TextWordWrap, text)
        .height();
}

QSize lineSize(const QFont& font, const QString& text) {
    return QFontMetrics(font).boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft, text).size();
}

} // namespace

QFont activityTitleFont() {
    return systemFont(13, QFont::Medium);
}

QFont activityTimeFont() {
    return monospacedFont(10);
}

QFont activityDetailFont() {
    return systemFont(12);
}

ActivityRowGeometry activityRowGeometry(const ActivityRowPlan& row, int width) {
    using Geometry = ActivityRowGeometry;
    Geometry geometry;
    const int columnLeft = Geometry::symbolSize + partSpacing;
    const int columnWidth = std::max(0, width - columnLeft - partSpacing - Geometry::chevronSize);

    const auto timeSize = lineSize(activityTimeFont(), qt(row.time));
    const int titleWidth = std::max(0, columnWidth - lineSpacing - timeSize.width());
    const int titleHeight = wrappedHeight(activityTitleFont(), titleWidth, qt(row.title));
    const int titleLine = std::max(titleHeight, timeSize.height());
    geometry.title = QRect(columnLeft, 0, titleWidth, titleLine);
    geometry.time = QRect(QPoint(columnLeft + columnWidth - timeSize.width(), 0), timeSize);

    int columnHeight = titleLine;
    if (row.detail) {
        const int height = wrappedHeight(activityDetailFont(), columnWidth, qt(*row.detail));
        geometry.detail = QRect(columnLeft, columnHeight + lineSpacing, columnWidth, height);
        columnHeight = geometry.detail->bottom() + 1;
    }
    if (!row.links.empty()) {
        std::vector<QSize> sizes;
        for (const auto& link : row.links)
            sizes.push_back(resultLinkSize(qt(link.title)));
        const auto places =
            placeResultLinks(sizes, QRect(columnLeft, columnHeight + lineSpacing, columnWidth, 0));
        geometry.links = places.links;
        geometry.linkArea =
            QRect(columnLeft, columnHeight + lineSpacing, columnWidth, places.height);
        columnHeight += lineSpacing + places.height;
    }

    geometry.height = std::max({Geometry::symbolSize, columnHeight, Geometry::chevronSize});
    // A title alone takes the row's whole height, its text centred on the chevron's.
    if (!geometry.detail && geometry.links.empty())
        geometry.title.setHeight(geometry.height);
    geometry.symbol = QRect(0, 0, Geometry::symbolSize, Geometry::symbolSize);
    geometry.chevron =
        QRect(width - Geometry::chevronSize, (geometry.height - Geometry::chevronSize) / 2,
              Geometry::chevronSize, Geometry::chevronSize);
    return geometry;
}

} // namespace wynfold::ui
