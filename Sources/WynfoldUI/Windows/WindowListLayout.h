// Where each app group's header and each window's row sits in the Windows page's list, worked
// out from the plan alone: every header has one height and every row another, so the list knows
// its whole height and which items a stretch of it holds before it builds a single widget.
#pragma once

#include "WynfoldUI/Windows/WindowListPlan.h"

#include <cstddef>
#include <vector>

namespace wynfold::ui {

struct WindowListItem {
    enum class Kind { header, row };

    Kind kind = Kind::header;
    std::size_t group = 0; // index into the plan's groups
    std::size_t row = 0;   // index into that group's rows; 0 for a header
    int top = 0;           // pixels from the top of the list
    int height = 0;
};

struct WindowListLayout {
    static constexpr int rowSpacing = 5;    // between a header and a row, and between rows
    static constexpr int groupSpacing = 18; // between the last row of a group and the next header

    std::vector<WindowListItem> items; // in list order, top to bottom
    int height = 0;                    // of the whole list

    static WindowListLayout make(const std::vector<WindowGroupPlan>& groups, int headerHeight,
                                 int rowHeight);

    // The positions in `items` of the items that reach into [top, bottom), first and past the
    // last.
    std::pair<std::size_t, std::size_t> itemsWithin(int top, int bottom) const;
};

} // namespace wynfold::ui
