/*
 * Sets up a frameless list and steers its keyboard cursor: the view asks `moveCursor` where a key
 * leads, and `nextStop` walks the model row by row until the subclass's `isStop` accepts one. An
 * invalid index means there is nowhere to go.
 */
#include "WynfoldUI/Kit/RowListView.h"

#include <QScrollBar>

namespace wynfold::ui {
namespace {

// As far as a wheel step moves any other scrolling column of the app.
constexpr int scrollStep = 20;

} // namespace

RowListView::RowListView(QWidget* parent)
    : QListView(parent) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(ScrollPerPixel);
    verticalScrollBar()->setSingleStep(scrollStep);
    setSelectionMode(NoSelection);
    setResizeMode(Adjust);
    setTabKeyNavigation(true);
    setEditTriggers(NoEditTriggers);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    viewport()->setMouseTracking(true);
}

QModelIndex RowListView::nextStop(int row, int step) const {
    for (row += step; row >= 0 && row < model()->rowCount(); row += step)
        if (const auto index = model()->index(row, 0); isStop(index))
            return index;
    return {};
}

QModelIndex RowListView::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
    if (!model())
        return {};
    const auto current = currentIndex();
    // With no current row, -1 makes the first step down land on row 0.
    const int row = current.isValid() ? current.row() : -1;
    switch (action) {
    case MoveNext:
    case MoveDown:
        return nextStop(row, 1);
    case MovePrevious:
    case MoveUp:
        return current.isValid() ? nextStop(row, -1) : QModelIndex();
    case MoveHome:
        return nextStop(-1, 1);
    case MoveEnd:
        // Starts one past the last row, so the last is tried first; an empty model gives an
        // invalid index.
        return nextStop(model()->rowCount(), -1);
    default:
        return current;
    }
}

} // namespace wynfold::ui
