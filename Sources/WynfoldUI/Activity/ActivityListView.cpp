/*
 * Turns pointer and key input into calls of the open_ callback, and keeps a links widget on the
 * rows that have result links. Changes of the model arrive in followRows, which settles the focus
 * policy and the widgets. Pointer events go through indexAt and spotAt to the delegate's geometry,
 * and the resulting hover and press are kept here and copied to the delegate for painting. Title
 * clicks, keys and link clicks all end in open.
 */
#include "WynfoldUI/Activity/ActivityListView.h"

#include "WynfoldUI/Activity/ActivityListModel.h"
#include "WynfoldUI/Parts/RestoreResultLinks.h"

#include <QAbstractButton>
#include <QApplication>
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
    // No focus until followRows finds a row that can be opened.
    setFocusPolicy(Qt::NoFocus);
}

void ActivityListView::setModel(QAbstractItemModel* model) {
    QListView::setModel(model);
    if (!model)
        return;
    // An insertion, a removal, a reset and a data change can each alter which rows have links or
    // open details, so all lead to the same full pass. The direct call at the end covers rows the
    // model already holds, for which no signal comes.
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
    showLinks();
}

void ActivityListView::showLinks() {
    const auto* rows = qobject_cast<const ActivityListModel*>(model());
    if (!rows)
        return;
    for (int row = 0; row < rows->rowCount(); ++row) {
        const auto index = rows->index(row);
        const auto& links = rows->row(row).links;
        // This runs at each change of the log, so a widget already in place is kept and only given
        // its links anew.
        auto* shown = qobject_cast<RestoreResultLinks*>(indexWidget(index));
        if (links.empty()) {
            if (shown)
                setIndexWidget(index, nullptr);
            continue;
        }
        if (!shown) {
            // The index is persistent because the log grows at the top: the widget made for row 0
            // belongs to row 1 after one insertion, and a plain index would then open the wrong
            // entry. Once its row is removed the index is invalid, and open ignores it.
            shown =
                new RestoreResultLinks([this, at = QPersistentModelIndex(index)](
                                           RestoreResultCategory category) { open(at, category); },
                                       nullptr, RestoreResultLinks::Keyboard::byHost);
            // The view takes ownership of the widget, which is why it is made without a parent.
            setIndexWidget(index, shown);
        }
        shown->setLinks(links);
    }
}

std::vector<QAbstractButton*> ActivityListView::linksOf(const QModelIndex& index) const {
    const auto* links = qobject_cast<RestoreResultLinks*>(indexWidget(index));
    return links ? links->buttons() : std::vector<QAbstractButton*>{};
}

// Looks through each row's buttons for the application's focus widget. Nothing is found while the
// list itself, rather than a link, has the focus.
std::optional<ActivityListView::FocusedLink> ActivityListView::focusedLink() const {
    const auto* focused = QApplication::focusWidget();
    if (!focused || !model())
        return std::nullopt;
    for (int row = 0; row < model()->rowCount(); ++row) {
        const auto index = model()->index(row, 0);
        const auto links = linksOf(index);
        if (const auto found = std::ranges::find(links, focused); found != links.end())
            return FocusedLink{index, static_cast<int>(found - links.begin())};
    }
    return std::nullopt;
}

// `place` must be below the row's number of links, as at() throws otherwise. The row becomes
// current and is scrolled into view before its button takes the focus.
void ActivityListView::focusLink(const QModelIndex& index, int place, Qt::FocusReason reason) {
    setCurrentIndex(index);
    scrollTo(index);
    linksOf(index).at(static_cast<std::size_t>(place))->setFocus(reason);
}

// Counts a restore's title as place -1 and its links from 0. With two links, Tab goes -1, 0, 1 and
// then to the next restore; Shift+Tab goes 1, 0, the title, and then to the previous restore's
// last link. Returning true keeps the focus in the list.
bool ActivityListView::focusNextPrevChild(bool next) {
    const auto reason = next ? Qt::TabFocusReason : Qt::BacktabFocusReason;
    const auto link = focusedLink();
    const QModelIndex row = link ? link->row : currentIndex();
    if (!row.isValid())
        return RowListView::focusNextPrevChild(next);
    // From a restore to each of its links in turn, and back.
    const int place = link ? link->place : -1;
    const int count = static_cast<int>(linksOf(row).size());
    if (next ? place + 1 < count : place >= 1) {
        focusLink(row, next ? place + 1 : place - 1, reason);
        return true;
    }
    if (link) {
        // The list takes the focus back from the link first: going back this is the title's stop,
        // and going on it is where the next restore's title is reached from.
        setFocus(reason);
        if (!next)
            return true; // from the first link back to its restore
    }
    // On to the next restore, or back to the previous one's last link.
    const auto target = moveCursor(next ? MoveNext : MovePrevious, Qt::NoModifier);
    // No restore is left in this direction, so the focus leaves the list.
    if (!target.isValid())
        return QAbstractScrollArea::focusNextPrevChild(next);
    setCurrentIndex(target);
    scrollTo(target);
    if (const auto links = linksOf(target); !next && !links.empty())
        focusLink(target, static_cast<int>(links.size()) - 1, reason);
    return true;
}

// Narrows the base's answer to the row's own box, so the margins and the space between rows belong
// to no row. Qt's own mouse handling asks this method too and sees the same limits.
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
    // Enter on the number pad arrives with the keypad modifier, so that one is masked out. With
    // Ctrl, Shift or Alt held the key goes on to the list view.
    const bool opens = std::ranges::find(openKeys, event->key()) != openKeys.end() &&
                       (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (opens && opensDetails(currentIndex())) {
        open(currentIndex(), std::nullopt);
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
    const bool clickable = spot.part == ActivityRowSpot::Part::titleButton;
    viewport()->setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (index == hovered_ && spot == hoveredSpot_)
        return;
    // The row left behind is remembered before hovered_ is overwritten, since both rows need a
    // repaint: one loses its underline, the other may gain it. The delegate must have the new
    // state before the repaint comes.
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
    // Each press starts afresh, so a press of another button drops a pending left one.
    pressed_ = QModelIndex();
    pressedSpot_ = {};
    if (event->button() == Qt::LeftButton) {
        pressed_ = indexAt(point);
        pressedSpot_ = spotAt(pressed_, point);
    }
    // With the spot cleared, pointAt doesn't take its early return when the press is on a title.
    // Elsewhere it may still return early, so the press is handed to the delegate here in any
    // case.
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
    // The press is copied and cleared before open is called, so the callback runs with no press
    // pending and the title is already due for its repaint.
    const QModelIndex pressed = pressed_;
    const auto pressedSpot = pressedSpot_;
    pressed_ = QModelIndex();
    pressedSpot_ = {};
    delegate_->setPointer(hovered_, hoveredSpot_, pressed_, pressedSpot_);
    update(pressed);
    const auto index = indexAt(point);
    // A press on a restore's title counts where it ends on that title, as on a button.
    const ActivityRowSpot titleButton{.part = ActivityRowSpot::Part::titleButton};
    // Ending on another restore's title opens nothing, as the index has to match as well as the
    // spot.
    if (pressedSpot == titleButton && index == pressed && spotAt(index, point) == titleButton)
        open(pressed, std::nullopt);
}

bool ActivityListView::viewportEvent(QEvent* event) {
    // A point outside the viewport is in no row's box, so the hover and the pointing hand are
    // cleared.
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
        // The remembered width starts at -1, so the first resize schedules a layout too. A change
        // of height alone, say from 400x300 to 400x500, schedules none here.
        laidOutWidth_ = viewport()->width();
        scheduleDelayedItemsLayout();
    }
}

// The one gate before the callback: an entry whose title opens no details is ignored, and so is
// the index of a row since removed. No category means the details are unfiltered.
void ActivityListView::open(const QModelIndex& index,
                            std::optional<RestoreResultCategory> category) {
    const auto* rows = qobject_cast<const ActivityListModel*>(model());
    if (!rows || !index.isValid())
        return;
    const auto& row = rows->row(index.row());
    if (row.titleOpensDetails)
        open_(row.id, category);
}

} // namespace wynfold::ui
