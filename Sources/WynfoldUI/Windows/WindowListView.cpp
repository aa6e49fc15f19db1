#include "WynfoldUI/Windows/WindowListView.h"

#include "WynfoldUI/Windows/WindowListDelegate.h"
#include "WynfoldUI/Windows/WindowListModel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

namespace wynfold::ui {
namespace {

// As far as a wheel step moves any other scrolling column of the app.
constexpr int scrollStep = 20;

bool isWindowRow(const QModelIndex& index) {
    return index.isValid() &&
           static_cast<WindowListModel::Kind>(index.data(WindowListModel::kindRole).toInt()) ==
               WindowListModel::Kind::row;
}

} // namespace

WindowListView::WindowListView(Choose choose, QWidget* parent)
    : QListView(parent)
    , choose_(std::move(choose)) {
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
    connect(this, &QAbstractItemView::clicked, this, &WindowListView::choose);
}

QModelIndex WindowListView::indexAt(const QPoint& point) const {
    const auto index = QListView::indexAt(point);
    const auto* painter = qobject_cast<const WindowListDelegate*>(itemDelegateForIndex(index));
    if (!index.isValid() ||
        (painter && !painter->itemRect(visualRect(index), index).contains(point)))
        return {};
    return index;
}

void WindowListView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                 const QList<int>& roles) {
    QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
}

QModelIndex WindowListView::nextWindow(int row, int step) const {
    for (row += step; row >= 0 && row < model()->rowCount(); row += step)
        if (const auto index = model()->index(row, 0);
            isWindowRow(index) && index.flags().testFlag(Qt::ItemIsEnabled))
            return index;
    return {};
}

QModelIndex WindowListView::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
    if (!model())
        return {};
    const auto current = currentIndex();
    const int row = current.isValid() ? current.row() : -1;
    switch (action) {
    case MoveNext:
    case MoveDown:
        return nextWindow(row, 1);
    case MovePrevious:
    case MoveUp:
        return current.isValid() ? nextWindow(row, -1) : QModelIndex();
    case MoveHome:
        return nextWindow(-1, 1);
    case MoveEnd:
        return nextWindow(model()->rowCount(), -1);
    default:
        return current;
    }
}

void WindowListView::keyPressEvent(QKeyEvent* event) {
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
    if (isWindowRow(index) && index.flags().testFlag(Qt::ItemIsEnabled))
        choose_(index.data(WindowListModel::windowIDRole).value<std::uint32_t>());
}

} // namespace wynfold::ui
