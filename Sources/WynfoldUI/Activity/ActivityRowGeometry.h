// Where the parts of an activity row go at a width: the status symbol at the top of the leading
// edge, the title (wrapping) with the time of day at the title line's trailing end, and the
// detail or the result links below them. A restore's title is a plain button, "› <title>": the
// chevron in front of the title, in the title's font, and that button alone opens the details.
// The list's painter draws by it, its view finds what the pointer is over by it, and a restore's
// links (widgets of their own) stand in its link area.
#pragma once

#include "WynfoldUI/Activity/ActivityPlan.h"

#include <QFont>
#include <QRect>
#include <optional>
#include <vector>

namespace wynfold::ui {

struct ActivityRowGeometry {
    static constexpr int symbolSize = 15;

    QRect symbol;
    QRect title; // the title's text, as wide as its longest line
    // On a restore's row: the chevron in front of its title, and the button both make.
    std::optional<QRect> chevron;
    std::optional<QRect> titleButton;
    QRect time;
    std::optional<QRect> detail;
    std::vector<QRect> links; // one per link of the row, in its order
    QRect linkArea;           // the column's width where the links are laid out; empty without
    int height = 0;
};

// The parts of `row` in a row `width` wide whose top left is (0, 0).
ActivityRowGeometry activityRowGeometry(const ActivityRowPlan& row, int width);

QFont activityTitleFont();
QFont activityTimeFont();
QFont activityDetailFont();

} // namespace wynfold::ui
