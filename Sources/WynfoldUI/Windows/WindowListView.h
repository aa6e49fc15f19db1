// The view of the Windows page's list. The keyboard goes from window to window past the headers
// (Tab and the arrow keys, Tab leaving the list after its last window), Space chooses the current
// window, a row shows a pointing hand, and the space between items is nobody's.
#pragma once

#include <QListView>
#include <cstdint>
#include <functional>

namespace wynfold::ui {

class WindowListView final : public QListView {
    Q_OBJECT

public:
    using Choose = std::function<void(std::uint32_t)>;

    explicit WindowListView(Choose choose, QWidget* parent = nullptr);

    QModelIndex indexAt(const QPoint& point) const override;
    void keyboardSearch(const QString&) override {}

protected:
    // An item's size follows from its kind alone, which a change in place never touches: the
    // list repaints the changed rows without laying out every item again.
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = {}) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // The next window's row from `row` in `step`s, or an invalid index past either end.
    QModelIndex nextWindow(int row, int step) const;
    void choose(const QModelIndex& index);

    Choose choose_;
};

} // namespace wynfold::ui
