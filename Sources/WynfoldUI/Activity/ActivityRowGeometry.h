// Where the parts of an activity row go at a width: the status symbol at the top of the leading
// edge, the title (wrapping) with the time of day at its trailing end, the detail or the result
// links below them, and at the far edge the room of the chevron, centred on the row. Every row
// keeps the chevron's room, so that titles and times line up down the list whether a row opens a
// restore's details or not. The list's painter draws by it, its view finds what the pointer is
// over by it, and a restore's links (widgets of their own) stand in its link area.
#pragma once

#include "WynfoldUI/Activity/ActivityPlan.h"

#include <QFont>
#include <QRect>
#include <optional>
#include <vector>

namespace wynfold::ui {

struct ActivityRowGeometry {
    static constexpr int symbolSize = 15;
    static constexpr int chevronSize = 30; // the kit's icon button
    static constexpr int chevronSymbolSize = 16;

    QRect symbol;
    QRect title;
    QRect time;
    std::optional<QRect> detail;
    std::vector<QRect> links; // one per link of the row, in its order
    QRect linkArea;           // the column's width where the links are laid out; empty without
    QRect chevron;            // shown only on a row that opens details
    int height = 0;
};

// The parts of `row` in a row `width` wide whose top left is (0, 0).
ActivityRowGeometry activityRowGeometry(const ActivityRowPlan& row, int width);

QFont activityTitleFont();
QFont activityTimeFont();
QFont activityDetailFont();

} // namespace wynfold::ui
