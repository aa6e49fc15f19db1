// The column grid the Home and setup views share: as many equal-width columns as fit in the
// width it is given, at least one and at most `maximumColumns`, children placed row by row,
// each row as tall as its tallest child. Its height follows its width. Children keep their own
// heights, or, for cards that must line up, all take the height of their row. Fewer children
// than fit in a row share its whole width.
#pragma once

#include <QLayout>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace wynfold::ui {

class WorkspaceGrid final : public QLayout {
    Q_OBJECT

public:
    static constexpr std::int64_t unlimitedColumns = std::numeric_limits<std::int64_t>::max();
    enum class Cells { ownHeight, rowHeight };

    // One layout computation; every length in device-independent pixels.
    struct Metrics {
        double width = 0;                    // the width laid out in
        std::int64_t columns = 1;            // at least 1
        double cellWidth = 0;                // never negative
        std::vector<double> heights;         // each child's height at the cell width, in order
        std::vector<double> rowHeights;      // top to bottom
        double height(double spacing) const; // the rows with `spacing` between them
    };

    // The grid's layout for `offeredWidth` (none, an infinite or a NaN width asks for the ideal
    // width, one cell) over `children` children; `heightAt(child, cellWidth)` measures one.
    static Metrics metrics(double minimumCellWidth, double spacing, std::int64_t maximumColumns,
                           std::optional<double> offeredWidth, std::size_t children,
                           const std::function<double(std::size_t, double)>& heightAt);

    WorkspaceGrid(double minimumCellWidth, double spacing,
                  std::int64_t maximumColumns = unlimitedColumns, QWidget* parent = nullptr,
                  Cells cells = Cells::ownHeight);
    ~WorkspaceGrid() override;

    Metrics metrics(std::optional<double> width) const;

    // QLayout
    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;
    void invalidate() override;

private:
    double minimumCellWidth_;
    double spacing_;
    std::int64_t maximumColumns_;
    Cells cells_;
    std::vector<QLayoutItem*> items_;
    // Qt asks for the height of one width many times in a row.
    mutable std::optional<std::pair<int, int>> lastHeight_;
};

} // namespace wynfold::ui
