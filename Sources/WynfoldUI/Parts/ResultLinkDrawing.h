// How a link into a restore's details looks and where the links go, shared by every host that
// shows them: the banner's and the Activity page's links are one look, and the Activity page's
// rows keep the links' room by these rules. A link is its text in the caption style and the
// secondary colour (the primary while pressed) over a dotted underline, at its natural size:
// never cut, never wrapped. The links stand in one row 12 px apart when they fit, else in
// columns at least 145 px wide.
#pragma once

#include <QRect>
#include <QString>
#include <vector>

class QFont;
class QPainter;

namespace wynfold::ui {

struct WynfoldTheme;

QFont resultLinkFont();
QSize resultLinkSize(const QString& text);

// Draws the link with its top left at `origin`.
void drawResultLink(QPainter& painter, const QPoint& origin, const QString& text, bool pressed,
                    const WynfoldTheme& theme);

struct ResultLinkPlaces {
    std::vector<QRect> links; // in the order of the sizes given
    int height = 0;
};

// Where links of these sizes go in `area` (its height is not used), and the height they take.
ResultLinkPlaces placeResultLinks(const std::vector<QSize>& sizes, const QRect& area);

} // namespace wynfold::ui
