// The view of the Windows page's list. The keyboard goes from window to window past the headers,
// Space chooses the current window, a row shows a pointing hand, and the space between items is
// nobody's.
#pragma once

#include "WynfoldUI/Kit/RowListView.h"

#include <cstdint>
#include <functional>

namespace wynfold::ui {

class WindowListView final : public RowListView {
    Q_OBJECT

public:
    using Choose = std::function<void(std::uint32_t)>;

    explicit WindowListView(Choose choose, QWidget* parent = nullptr);

    QModelIndex indexAt(const QPoint& point) const override;

protected:
    // An item's size follows from its kind alone, which a change in place never touches: the
    // list repaints the changed rows without laying out every item again.
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = {}) override;
    bool isStop(const QModelIndex& index) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void choose(const QModelIndex& index);

    Choose choose_;
};

} // namespace wynfold::ui
