// The column grid: its metrics for offered widths, worked examples included, and a layout of
// real widgets whose height follows its width.
#include "WynfoldUI/Kit/WorkspaceGrid.h"

#include <QLabel>
#include <QWidget>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace wynfold::ui {
namespace {

// A grid whose children are `heights` tall at any width.
WorkspaceGrid::Metrics metrics(double minimum, double spacing, std::int64_t maximum,
                               std::optional<double> width, std::vector<double> heights) {
    // The list's length is the child count and the callback ignores the width it is given, so an
    // expected row height can be read straight from the list.
    return WorkspaceGrid::metrics(minimum, spacing, maximum, width, heights.size(),
                                  [&](std::size_t child, double) { return heights[child]; });
}

// With a width to fill, the columns come from how many minimum cells fit, then from the maximum
// and the child count. For 600 wide, minimum 165 and spacing 10, (600 + 10) / (165 + 10) is 3.49,
// so three fit; two gaps take 20 and each cell gets 580 / 3.
TEST(WorkspaceGrid, ColumnsAndCellWidthsForOfferedWidths) {
    constexpr auto unlimited = WorkspaceGrid::unlimitedColumns;
    constexpr double infinity = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        double minimum, spacing;
        std::int64_t maximum;
        std::optional<double> width;
        std::size_t children;
        // Differs from `width` when that is missing, not finite or negative: no width with a
        // minimum of 350 lays out in 350, and -40 lays out in 0.
        double laidOut;
        std::int64_t columns;
        double cellWidth;
    };
    // Where fewer children than fitting columns are given, the children decide: 1000 wide fits
    // three cells of 270, yet two children give two columns of (1000 - 14) / 2 = 493. At 1e300
    // five children still give five columns, with four gaps of 12 taken off.
    const Case cases[] = {
        {"Home screen card, 600 wide, 4 Desktops", 165, 10, 3, 600, 4, 600, 3, 580.0 / 3},
        {"setup workspace, 1000 wide, 2 Desktops: cells widen", 270, 14, unlimited, 1000, 2, 1000,
         2, 493},
        {"Home screen card, 600 wide, 2 Desktops: the tiles share the whole width", 165, 10, 3, 600,
         2, 600, 2, 295},
        {"Home screen card, 600 wide, 1 Desktop: its tile takes the whole width", 165, 10, 3, 600,
         1, 600, 1, 600},
        {"Home grid never shows more than 3 tiles", 165, 10, 3, 5000, 6, 5000, 3, 4980.0 / 3},
        {"ideal size: one column of the minimum width", 350, 18, unlimited, std::nullopt, 3, 350, 1,
         350},
        {"an infinite width asks for the ideal size", 300, 12, unlimited, infinity, 2, 300, 1, 300},
        {"a NaN width asks for the ideal size", 300, 12, unlimited, std::nan(""), 2, 300, 1, 300},
        {"a negative width lays out in 0", 165, 10, 3, -40, 2, 0, 1, 0},
        {"narrower than one cell: one column", 165, 10, 3, 100, 4, 100, 1, 100},
        {"a huge width clamps before any conversion", 72, 12, unlimited, 1e300, 5, 1e300, 5,
         (1e300 - 48) / 5},
        {"no children: counted as one", 165, 10, 3, 600, 0, 600, 1, 600},
        {"a maximum below 1 counts as 1", 165, 10, 0, 600, 4, 600, 1, 600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto grid =
            metrics(c.minimum, c.spacing, c.maximum, c.width, std::vector<double>(c.children, 20));
        // Compared exactly, as no division is involved; the cell width is a quotient and gets a
        // few units of rounding.
        EXPECT_EQ(grid.width, c.laidOut);
        EXPECT_EQ(grid.columns, c.columns);
        EXPECT_DOUBLE_EQ(grid.cellWidth, c.cellWidth);
    }
    EXPECT_NEAR(metrics(165, 10, 3, 600, {1, 1, 1, 1}).cellWidth, 193.3, 0.05);
}

// Three columns put 40, 70 and 50 in the first row and leave 30 alone in the second. The children
// keep their own heights in `heights`; the row maximum is held apart in `rowHeights`.
TEST(WorkspaceGrid, RowsAreAsTallAsTheirTallestChild) {
    const auto grid = metrics(165, 10, 3, 600, {40, 70, 50, 30});
    EXPECT_EQ(grid.heights, (std::vector<double>{40, 70, 50, 30}));
    EXPECT_EQ(grid.rowHeights, (std::vector<double>{70, 30}));
    EXPECT_EQ(grid.height(10), 110) << "two rows and the spacing between them";

    const auto ideal = metrics(350, 18, WorkspaceGrid::unlimitedColumns, std::nullopt, {5, 6, 7});
    EXPECT_EQ(ideal.height(18), 5 + 6 + 7 + 2 * 18) << "stacked in one column";
    // No children still count as one column, but there is no row, so the height is 0 and no
    // spacing is added or taken away.
    EXPECT_EQ(metrics(165, 10, 3, 600, {}).height(10), 0);
}

TEST(WorkspaceGrid, PlacesChildrenRowByRowAtTheirOwnHeights) {
    QWidget host;
    // `host` is the parent of the grid and of the children, so it destroys them, and no test
    // deletes the grid itself.
    auto* grid = new WorkspaceGrid(165, 10, 3, &host);
    std::vector<QWidget*> children;
    for (const int height : {40, 70, 50, 30}) {
        auto* child = new QWidget(&host);
        child->setFixedHeight(height);
        grid->addWidget(child);
        children.push_back(child);
    }
    EXPECT_TRUE(grid->hasHeightForWidth());
    EXPECT_EQ(grid->heightForWidth(600), 110);
    // Two columns would need 165 + 10 + 165 = 340, more than 300, so the four children stack with
    // three gaps.
    EXPECT_EQ(grid->heightForWidth(300), 40 + 70 + 50 + 30 + 3 * 10) << "one column";

    // The rectangle starts away from 0 so that a lost offset would show. The second cell runs from
    // 223.33 to 416.67, which rounds to 223 and 417 and makes it 194 wide; its neighbours come out
    // at 193.
    grid->setGeometry(QRect(20, 10, 600, 110));
    EXPECT_EQ(children[0]->geometry(), QRect(20, 10, 193, 40));
    EXPECT_EQ(children[1]->geometry(), QRect(223, 10, 194, 70)) << "edges rounded one by one";
    EXPECT_EQ(children[2]->geometry(), QRect(427, 10, 193, 50));
    EXPECT_EQ(children[3]->geometry(), QRect(20, 90, 193, 30))
        << "the last row starts at the left, below the tallest cell and the spacing";

    // The pointer in `children` dangles from here on, so this deletion has to follow the geometry
    // checks.
    delete children[1];
    EXPECT_EQ(grid->count(), 3) << "a deleted child leaves the grid";
}

TEST(WorkspaceGrid, CardsThatLineUpTakeTheirRowsHeight) {
    QWidget host;
    auto* grid = new WorkspaceGrid(165, 10, 3, &host, WorkspaceGrid::Cells::rowHeight);
    std::vector<QWidget*> children;
    for (const int height : {40, 70, 50, 30}) {
        auto* child = new QWidget(&host);
        // A minimum leaves the widget free to grow to its row's 70. The fixed height of the test
        // above would hold it at its own height whatever the layout asked.
        child->setMinimumHeight(height);
        grid->addWidget(child);
        children.push_back(child);
    }
    grid->setGeometry(QRect(0, 0, 600, 110));
    for (const auto* child : {children[0], children[1], children[2]})
        EXPECT_EQ(child->height(), 70) << "the tallest card sets its row";
    // The row starts at 70 + 10 = 80 and has just this card, so it stays 30 tall and does not take
    // the first row's 70.
    EXPECT_EQ(children[3]->geometry(), QRect(0, 80, 193, 30)) << "a row of its own";
}

} // namespace
} // namespace wynfold::ui
