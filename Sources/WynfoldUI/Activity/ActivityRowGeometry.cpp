/*
 * Computes the rectangles of an activity row's parts for one width, from font metrics and without
 * creating a widget. activityRowGeometry() works downwards: it settles the title line first, then
 * puts detail and links below it, while columnHeight carries the height used so far. The three
 * font functions return the fonts measured with here, so text drawn in any other font may not fit
 * its rectangle.
 */
#include "WynfoldUI/Activity/ActivityRowGeometry.h"

#include "WynfoldUI/Kit/Button.h"
#include "WynfoldUI/Kit/Fonts.h"
#include "WynfoldUI/Kit/QtText.h"
#include "WynfoldUI/Parts/ResultLinkDrawing.h"

#include <QFontMetrics>
#include <algorithm>

namespace wynfold::ui {
namespace {

constexpr int partSpacing = 12; // symbol to text column
constexpr int lineSpacing = 5;  // title line, detail or links; and title to time

// The size of `text` wrapped at `width`, as a word-wrapping label takes it: as wide as its
// longest line, never wider than `width`.
QSize wrappedSize(const QFont& font, int width, const QString& text) {
    const auto box = QFontMetrics(font).boundingRect(QRect(0, 0, std::max(0, width), 2000),
                                                     Qt::AlignLeft | Qt::TextWordWrap, text);
    // Wrapping breaks between words, so one long word can make the box wider than the room. The
    // clamp keeps the title's rectangle from reaching into the time.
    return {std::min(box.width(), std::max(0, width)), box.height()};
}

int wrappedHeight(const QFont& font, int width, const QString& text) {
    return wrappedSize(font, width, text).height();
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
    // The symbol and its gap take 15 + 12 = 27, so a row 300 wide leaves a column of 273. A row
    // narrower than 27 gets a column of 0, not a negative one.
    const int columnWidth = std::max(0, width - columnLeft);

    // The title line: the title (behind its chevron on a restore's row), and the time at the
    // trailing end, centred on each other.
    const QFontMetrics titleMetrics(activityTitleFont());
    const int chevronSize = Button::plainSymbolSize(titleMetrics);
    const int lead = row.titleOpensDetails ? chevronSize + Button::symbolGap : 0;
    const auto timeSize = lineSize(activityTimeFont(), qt(row.time));
    // The time is measured first and the title wraps in what remains: in a column of 273 with a
    // time 40 wide and no chevron, 273 - 5 - 40 = 228.
    const int titleRoom = std::max(0, columnWidth - lineSpacing - timeSize.width() - lead);
    const auto titleSize = wrappedSize(activityTitleFont(), titleRoom, qt(row.title));
    // The chevron's size counts on rows without one too, so that having a chevron does not by
    // itself change the line's height.
    const int titleLine = std::max({titleSize.height(), timeSize.height(), chevronSize});
    geometry.title =
        QRect(QPoint(columnLeft + lead, (titleLine - titleSize.height()) / 2), titleSize);
    geometry.time = QRect(
        QPoint(columnLeft + columnWidth - timeSize.width(), (titleLine - timeSize.height()) / 2),
        timeSize);
    if (row.titleOpensDetails) {
        // The chevron stands beside the title's first line.
        const int firstLine = geometry.title.top() + (titleMetrics.height() - chevronSize) / 2;
        geometry.chevron = QRect(columnLeft, firstLine, chevronSize, chevronSize);
        // The button spans chevron, gap and title text. The free room between a short title and
        // the time is outside it.
        geometry.titleButton =
            QRect(columnLeft, geometry.title.top(), lead + titleSize.width(), titleSize.height());
    }

    int columnHeight = titleLine;
    if (row.detail) {
        const int height = wrappedHeight(activityDetailFont(), columnWidth, qt(*row.detail));
        geometry.detail = QRect(columnLeft, columnHeight + lineSpacing, columnWidth, height);
        // QRect::bottom() is top + height - 1, hence the 1: a detail at 22 with height 30 has its
        // bottom at 51 and leaves columnHeight at 52.
        columnHeight = geometry.detail->bottom() + 1;
    }
    if (!row.links.empty()) {
        std::vector<QSize> sizes;
        for (const auto& link : row.links)
            sizes.push_back(resultLinkSize(qt(link.title)));
        // The area goes in with height 0 because the links' height is known only after they are
        // placed; places.height then sizes linkArea and the column.
        const auto places =
            placeResultLinks(sizes, QRect(columnLeft, columnHeight + lineSpacing, columnWidth, 0));
        geometry.links = places.links;
        geometry.linkArea =
            QRect(columnLeft, columnHeight + lineSpacing, columnWidth, places.height);
        columnHeight += lineSpacing + places.height;
    }

    // A short text column cannot make the row lower than its symbol.
    geometry.height = std::max(Geometry::symbolSize, columnHeight);
    geometry.symbol = QRect(0, 0, Geometry::symbolSize, Geometry::symbolSize);
    return geometry;
}

} // namespace wynfold::ui
