/*
 * Arranges child items in equal-width columns and answers Qt's size questions about them. The size
 * hint, the height for a width and the final placement all go through one static calculation, so
 * the heights reported and the cells placed follow the same rules. That calculation knows nothing
 * of Qt items: it gets a child count and a callback that measures one child. The layout object
 * adds the list of items it owns and a one-entry cache of the last height, which has to be dropped
 * whenever the items or their hints change.
 */
#include "WynfoldUI/Kit/WorkspaceGrid.h"

#include <algorithm>
#include <cmath>

namespace wynfold::ui {
namespace {

// A child's height at `width`: its own height for that width where it has one.
double heightOf(const QLayoutItem* item, double width) {
    // An empty item, such as a hidden widget, measures 0 but still counts as a child, so it keeps
    // its cell in the grid.
    if (item->isEmpty())
        return 0;
    if (item->hasHeightForWidth())
        return item->heightForWidth(static_cast<int>(std::lround(width)));
    return item->sizeHint().height();
}

} // namespace

double WorkspaceGrid::Metrics::height(double spacing) const {
    if (rowHeights.empty())
        return 0;
    // The check for no rows has to come first: the size is unsigned, so subtracting 1 from 0 would
    // wrap to a huge number.
    double total = spacing * static_cast<double>(rowHeights.size() - 1);
    for (const double row : rowHeights)
        total += row;
    return total;
}

WorkspaceGrid::Metrics
WorkspaceGrid::metrics(double minimumCellWidth, double spacing, std::int64_t maximumColumns,
                       std::optional<double> offeredWidth, std::size_t children,
                       const std::function<double(std::size_t, double)>& heightAt) {
    Metrics metrics;
    metrics.width = offeredWidth && std::isfinite(*offeredWidth) ? std::max(*offeredWidth, 0.0)
                                                                 : minimumCellWidth;
    // The count stays a floating-point number until it is clamped, so that a huge width can
    // never overflow the conversion to an integer.
    const double raw = std::trunc((metrics.width + spacing) / (minimumCellWidth + spacing));
    const double childLimit = static_cast<double>(std::max<std::size_t>(children, 1));
    const double columnLimit = static_cast<double>(std::max<std::int64_t>(maximumColumns, 1));
    const double limit = std::min(childLimit, columnLimit);
    // `!(raw >= 1)` also catches a NaN from a zero-width cell.
    metrics.columns = !(raw >= 1) ? 1 : static_cast<std::int64_t>(std::min(raw, limit));
    const auto columns = static_cast<double>(metrics.columns);
    // The gaps between columns are taken off before dividing: 640 wide with 3 columns and spacing
    // 20 gives (640 - 40) / 3 = 200. With two children the limit is 2 columns, and each cell grows
    // to (640 - 20) / 2 = 310.
    metrics.cellWidth = std::max((metrics.width - spacing * (columns - 1)) / columns, 0.0);
    for (std::size_t child = 0; child < children; ++child) {
        const double height = heightAt(child, metrics.cellWidth);
        metrics.heights.push_back(height);
        const auto row = child / static_cast<std::size_t>(metrics.columns);
        // Children come in order, so a row index is either the last row known or the next new one,
        // and a single append is enough.
        if (row == metrics.rowHeights.size())
            metrics.rowHeights.push_back(height);
        else
            metrics.rowHeights[row] = std::max(metrics.rowHeights[row], height);
    }
    return metrics;
}

WorkspaceGrid::WorkspaceGrid(double minimumCellWidth, double spacing, std::int64_t maximumColumns,
                             QWidget* parent, Cells cells)
    : QLayout(parent)
    , minimumCellWidth_(minimumCellWidth)
    , spacing_(spacing)
    , maximumColumns_(maximumColumns)
    , cells_(cells) {
    setContentsMargins(0, 0, 0, 0);
}

WorkspaceGrid::~WorkspaceGrid() {
    // The layout owns its items. Deleting a widget's item leaves the widget itself to its parent.
    for (auto* item : items_)
        delete item;
}

WorkspaceGrid::Metrics WorkspaceGrid::metrics(std::optional<double> width) const {
    return metrics(
        minimumCellWidth_, spacing_, maximumColumns_, width, items_.size(),
        [this](std::size_t child, double cellWidth) { return heightOf(items_[child], cellWidth); });
}

void WorkspaceGrid::addItem(QLayoutItem* item) {
    items_.push_back(item);
    invalidate();
}

int WorkspaceGrid::count() const {
    return static_cast<int>(items_.size());
}

QLayoutItem* WorkspaceGrid::itemAt(int index) const {
    return index >= 0 && index < count() ? items_[static_cast<std::size_t>(index)] : nullptr;
}

QLayoutItem* WorkspaceGrid::takeAt(int index) {
    if (index < 0 || index >= count())
        return nullptr;
    // Ownership passes to the caller, so the item leaves the list and the destructor will not
    // delete it again.
    auto* item = items_[static_cast<std::size_t>(index)];
    items_.erase(items_.begin() + index);
    invalidate();
    return item;
}

QSize WorkspaceGrid::sizeHint() const {
    // With no width offered the grid is one minimum cell wide, so the hint is the height of all
    // children stacked in one column.
    const auto ideal = metrics(std::nullopt);
    return {static_cast<int>(std::ceil(ideal.width)),
            static_cast<int>(std::ceil(ideal.height(spacing_)))};
}

QSize WorkspaceGrid::minimumSize() const {
    // Narrower than its widest child's minimum, a cell would cut that child off.
    int width = 0;
    for (const auto* item : items_)
        width = std::max(width, item->minimumSize().width());
    return {width, heightForWidth(width)};
}

Qt::Orientations WorkspaceGrid::expandingDirections() const {
    return Qt::Horizontal;
}

int WorkspaceGrid::heightForWidth(int width) const {
    // One entry is enough for repeated questions about the same width; another width replaces it.
    if (lastHeight_ && lastHeight_->first == width)
        return lastHeight_->second;
    const int height = static_cast<int>(std::ceil(metrics(width).height(spacing_)));
    lastHeight_ = {width, height};
    return height;
}

void WorkspaceGrid::setGeometry(const QRect& rect) {
    // The base class records the rectangle, which geometry() then returns.
    QLayout::setGeometry(rect);
    const auto grid = metrics(rect.width());
    const auto columns = static_cast<std::size_t>(grid.columns);
    double top = rect.y();
    for (std::size_t child = 0; child < items_.size(); ++child) {
        const auto row = child / columns, column = child % columns;
        // The top moves down on entering a new row, by the height of the row just finished plus
        // one gap.
        if (column == 0 && row > 0)
            top += grid.rowHeights[row - 1] + spacing_;
        // Edges are rounded one by one, so that neighbouring cells never gap or overlap.
        const double left = rect.x() + static_cast<double>(column) * (grid.cellWidth + spacing_);
        // With cells 100.5 wide and no spacing, the first spans 0 to 101 and the second 101 to
        // 201: their widths differ by a pixel but their edges meet.
        const auto x = static_cast<int>(std::lround(left));
        const auto width = static_cast<int>(std::lround(left + grid.cellWidth)) - x;
        const double height =
            cells_ == Cells::rowHeight ? grid.rowHeights[row] : grid.heights[child];
        items_[child]->setGeometry(QRect(x, static_cast<int>(std::lround(top)), width,
                                         static_cast<int>(std::lround(height))));
    }
}

void WorkspaceGrid::invalidate() {
    // A child's changed hint can alter the height at an unchanged width, so the cached answer must
    // go along with the base class's state.
    lastHeight_.reset();
    QLayout::invalidate();
}

} // namespace wynfold::ui
