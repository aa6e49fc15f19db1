/*
 * Works out where each header and row of a grouped list stands, from two fixed heights. make
 * stacks the items from the top down, and itemsWithin relies on that order to find the items in a
 * vertical span by binary search.
 */
#include "WynfoldUI/Windows/WindowListLayout.h"

#include <algorithm>

namespace wynfold::ui {

WindowListLayout WindowListLayout::make(const std::vector<WindowGroupPlan>& groups,
                                        int headerHeight, int rowHeight) {
    WindowListLayout layout;
    int y = 0;
    for (std::size_t group = 0; group < groups.size(); ++group) {
        // y already includes one rowSpacing after the previous item, so only the difference to
        // groupSpacing is added.
        if (group > 0)
            y += groupSpacing - rowSpacing;
        layout.items.push_back({.kind = WindowListItem::Kind::header,
                                .group = group,
                                .top = y,
                                .height = headerHeight});
        y += headerHeight + rowSpacing;
        for (std::size_t row = 0; row < groups[group].rows.size(); ++row) {
            layout.items.push_back({.kind = WindowListItem::Kind::row,
                                    .group = group,
                                    .row = row,
                                    .top = y,
                                    .height = rowHeight});
            y += rowHeight + rowSpacing;
        }
    }
    // Takes off the spacing added after the last item.
    layout.height = layout.items.empty() ? 0 : y - rowSpacing;
    return layout;
}

// Returns a half-open index range; an item that merely touches the span is left out. With items at
// 0 to 24, 29 to 82 and 87 to 140, the span 24 to 87 gives {1, 2}.
std::pair<std::size_t, std::size_t> WindowListLayout::itemsWithin(int top, int bottom) const {
    const auto first = std::ranges::partition_point(
        items, [top](const WindowListItem& item) { return item.top + item.height <= top; });
    const auto last = std::ranges::partition_point(
        items, [bottom](const WindowListItem& item) { return item.top < bottom; });
    const auto begin = static_cast<std::size_t>(first - items.begin());
    // If bottom lies above top, last can come before first; the range is then empty instead of
    // reversed.
    return {begin, std::max(begin, static_cast<std::size_t>(last - items.begin()))};
}

} // namespace wynfold::ui
