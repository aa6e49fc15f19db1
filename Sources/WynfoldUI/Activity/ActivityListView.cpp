#include "WynfoldUI/Activity/ActivityListView.h"

#include "WynfoldUI/Activity/ActivityListModel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <array>

namespace wynfold::ui {
namespace {

bool opensDetails(const QModelIndex& index) {
    return index.isValid() && index.data(ActivityListModel::opensDetailsRole).toBool();
}

} // namespace

ActivityListView::ActivityListView(OpenDetails open, QWidget* parent)
    : RowListView(parent)
    , open_(std::move(open))
    , delegate_(new ActivityListDelegate(this)) {
    setItemDelegate(delegate_);
    setFocusPolicy(Qt::NoFocus);
}

void ActivityListView::setModel(QAbstractItemModel* model) {
    QListView::setModel(model);
    if (!model)
        return;
    for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(model, signal, this, &ActivityListView::followRows);
    connect(model, &QAbstractItemModel::modelReset, this, &ActivityListView::followRows);
    connect(model, &QAbstractItemModel::dataChanged, this, &ActivityListView::followRows);
    followRows();
}

void ActivityListView::followRows() {
    // A log of moves alone has nothing to open: the list is then no stop for Tab, as its rows of
    // text were not.
    const auto* rows = qobject_cast<const ActivityListModel*>(model());
    setFocusPolicy(rows && rows->anyOpensDetails() ? Qt::StrongFocus : Qt::NoFocus);
}

QModelIndex ActivityListView::indexAt(const QPoint& point) const {
    const auto index = QListView::indexAt(point);
    if (!index.isValid() || !delegate_->rowRect(visualRect(index), index).contains(point))
        return {};
    return index;
}

bool ActivityListView::isStop(const QModelIndex& index) const {
    return opensDetails(index);
}

void ActivityListView::keyPressEvent(QKeyEvent* event) {
    static constexpr std::array openKeys{Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space,
                                         Qt::Key_Select};
    const bool opens = std::ranges::find(openKeys, event->key()) != openKeys.end() &&
                       (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (opens && opensDetails(currentIndex())) {
        open(currentIndex(), {.part = ActivityRowSpot::Part::chevron});
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

ActivityRowSpot ActivityListView::spotAt(const QModelIndex& index, const QPoint& point) const {
    return index.isValid() ? delegate_->spotAt(visualRect(index), index, point) : ActivityRowSpot{};
}

void ActivityListView::pointAt(const QPoint& point) {
    const auto index = indexAt(point);
    const auto spot = spotAt(index, point);
    const bool clickable = spot.part == ActivityRowSpot::Part::link ||
                           spot.part == ActivityRowSpot::Part::chevron ||
                           (spot.part == ActivityRowSpot::Part::row && opensDetails(index));
    viewport()->setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (index == hovered_ && spot == hoveredSpot_)
        return;
    const QModelIndex before = hovered_;
    hovered_ = index;
    hoveredSpot_ = spot;
    delegate_->setPointer(hovered_, hoveredSpot_, pressed_, pressedSpot_);
    for (const auto& changed : {before, QModelIndex(hovered_)})
        if (changed.isValid())
            update(changed);
}

void ActivityListView::mousePressEvent(QMouseEvent* event) {
    const auto point = event->position().toPoint();
    QListView::mousePressEvent(event);
    pressed_ = QModelIndex();
    pressedSpot_ = {};
    if (event->button() == Qt::LeftButton) {
        pressed_ = indexAt(point);
        pressedSpot_ = spotAt(pressed_, point);
    }
    hoveredSpot_ = {};
    pointAt(point);
    delegate_->setPointer(hovered_, hoveredSpot_, pressed_, pressedSpot_);
    if (pressed_.isValid())
        update(pressed_);
}

void ActivityListView::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second click of a double click is a click of its own, as it is on a button.
    mousePressEvent(event);
}

void ActivityListView::mouseMoveEvent(QMouseEvent* event) {
    pointAt(event->position().toPoint());
    QListView::mouseMoveEvent(event);
}

void ActivityListView::mouseReleaseEvent(QMouseEvent* event) {
    const auto point = event->position().toPoint();
    QListView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !pressed_.isValid())
        return;
    const QModelIndex pressed = pressed_;
    const auto pressedSpot = pressedSpot_;
    pressed_ = QModelIndex();
    pressedSpot_ = {};
    delegate_->setPointer(hovered_, hoveredSpot_, pressed_, pressedSpot_);
    update(pressed);
    const auto index = indexAt(point);
    const auto spot = spotAt(index, point);
    // A press on a link or the chevron counts where it ends on the same; a press elsewhere on a
    // row anywhere on that row.
    const bool released = index == pressed && (pressedSpot.part == ActivityRowSpot::Part::row
                                                   ? spot.part != ActivityRowSpot::Part::none
                                                   : spot == pressedSpot);
    if (released)
        open(pressed, pressedSpot);
}

bool ActivityListView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Leave)
        pointAt(QPoint(-1, -1));
    return QListView::viewportEvent(event);
}

void ActivityListView::resizeEvent(QResizeEvent* event) {
    QListView::resizeEvent(event);
    // Rows wrap their text, so their heights follow the width, which the list view itself only
    // lays out again for a change of height. The viewport's own resizing (a scroll bar coming or
    // going) lands here too.
    if (viewport()->width() != laidOutWidth_) {
        laidOutWidth_ = viewport()->width();
        scheduleDelayedItemsLayout();
    }
}

void ActivityListView::open(const QModelIndex& index, ActivityRowSpot spot) {
    const auto* rows = qobject_cast<const ActivityListModel*>(model());
    if (!rows || !index.isValid())
        return;
    const auto& row = rows->row(index.row());
    if (spot.part == ActivityRowSpot::Part::link && spot.link < row.links.size())
        return open_(row.id, row.links[spot.link].category);
    if (row.titleOpensDetails)
        open_(row.id, std::nullopt);
}

} // namespace wynfold::ui
