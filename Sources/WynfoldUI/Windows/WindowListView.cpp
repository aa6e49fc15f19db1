/*
 * Routes mouse and keyboard on the list to a single callback that receives a window id. A click
 * and the Space key both end in choose(), which asks isStop() before it calls out, so headers and
 * disabled rows choose nothing. indexAt() narrows what counts as being on an item, and the
 * pointer's shape and clicks follow from it.
 */
#include "WynfoldUI/Windows/WindowListView.h"

#include "WynfoldUI/Windows/WindowListDelegate.h"
#include "WynfoldUI/Windows/WindowListModel.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace wynfold::ui {
namespace {

// A missing kind would convert to 0, which is the header, so an item without one is not taken for
// a window.
bool isWindowRow(const QModelIndex& index) {
    return index.isValid() &&
           static_cast<WindowListModel::Kind>(index.data(WindowListModel::kindRole).toInt()) ==
               WindowListModel::Kind::row;
}

} // namespace

WindowListView::WindowListView(Choose choose, QWidget* parent)
    : RowListView(parent)
    , choose_(std::move(choose)) {
    connect(this, &QAbstractItemView::clicked, this, &WindowListView::choose);
}

QModelIndex WindowListView::indexAt(const QPoint& point) const {
    const auto index = QListView::indexAt(point);
    // With another kind of delegate the cast gives null, and the answer of QListView stands for
    // the item's full rectangle.
    const auto* painter = qobject_cast<const WindowListDelegate*>(itemDelegateForIndex(index));
    if (!index.isValid() ||
        (painter && !painter->itemRect(visualRect(index), index).contains(point)))
        return {};
    return index;
}

void WindowListView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                 const QList<int>& roles) {
    // Names QAbstractItemView to step past QListView, whose own handler would schedule a new
    // layout.
    QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
}

bool WindowListView::isStop(const QModelIndex& index) const {
    return isWindowRow(index) && index.flags().testFlag(Qt::ItemIsEnabled);
}

void WindowListView::keyPressEvent(QKeyEvent* event) {
    // This asks for a window row rather than a stop, so Space on a disabled row is used up here
    // and chooses nothing, instead of going on to the list's own key handling.
    if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Select) &&
        event->modifiers() == Qt::NoModifier && isWindowRow(currentIndex())) {
        choose(currentIndex());
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

void WindowListView::mouseMoveEvent(QMouseEvent* event) {
    viewport()->setCursor(isWindowRow(indexAt(event->position().toPoint())) ? Qt::PointingHandCursor
                                                                            : Qt::ArrowCursor);
    QListView::mouseMoveEvent(event);
}

void WindowListView::choose(const QModelIndex& index) {
    if (isStop(index))
        choose_(index.data(WindowListModel::windowIDRole).value<std::uint32_t>());
}

} // namespace wynfold::ui
