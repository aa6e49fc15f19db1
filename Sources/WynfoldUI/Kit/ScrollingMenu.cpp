/*
 * Draws and runs a popup menu by hand, painting just the rows in view. `setEntries` takes the
 * entries and `layOut` turns them into spans, which map a row number or a height to its entry;
 * drawing, pointer and keyboard all go through those spans. `open` lays out, places and shows the
 * menu, and a submenu is another such menu linked back through `parentMenu_`. Scrolling goes
 * through the scroll bar's value, which `offset_` follows. Choosing a command closes the whole
 * chain from the root before the command runs.
 */
#include "WynfoldUI/Kit/ScrollingMenu.h"

#include "WynfoldUI/Kit/KitMenu.h"
#include "WynfoldUI/Kit/KitScrollBar.h"
#include "WynfoldUI/Kit/ScrollingMenuAccessibility.h"

#include <QAccessible>
#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionMenuItem>
#include <QToolTip>
#include <algorithm>

namespace wynfold::ui {
namespace {

// The width of a row's icon column, when the menu has icons.
constexpr int iconWidth = 16;
// How long the pointer rests on a submenu's row before the submenu opens, or on another row
// before an open one closes.
constexpr int submenuDelay = 200;
// A notch of the wheel scrolls this many rows.
constexpr int rowsPerNotch = 3;

// The menu's rows begin below its edge and padding.
constexpr int contentInset = kitMenu::edge + kitMenu::verticalPadding;

// The text as the menu draws it, which reads an "&" as a mnemonic.
QString escaped(QString text) {
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// An action's text as it shows: "&&" is an "&", a lone "&" marks a mnemonic.
QString shownText(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    // A marker is skipped and the character after it is copied unread: "&Open" gives "Open" and
    // "R&&D" gives "R&D". A lone "&" at the very end has nothing to mark and stays.
    for (qsizetype index = 0; index < text.size(); ++index) {
        if (text[index] == QLatin1Char('&') && index + 1 < text.size())
            ++index;
        shown += text[index];
    }
    return shown;
}

// Puts the shortcut behind a tab, where a menu item's text splits into label and shortcut;
// `layOut` measures the two parts apart and `row` keeps the first.
QString actionText(const QAction& action) {
    if (action.shortcut().isEmpty())
        return action.text();
    return action.text() + QLatin1Char('\t') + action.shortcut().toString(QKeySequence::NativeText);
}

// An action's tooltip when it set one of its own: Qt gives its text otherwise.
QString explicitToolTip(const QAction& action) {
    return action.toolTip() == action.iconText() ? QString() : action.toolTip();
}

int heightOf(const ScrollingMenu::Entry& entry) {
    return std::holds_alternative<ScrollingMenu::Separator>(entry) ? kitMenu::separatorHeight
                                                                   : kitMenu::rowHeight;
}

int rowsOf(const ScrollingMenu::Entry& entry) {
    if (const auto* run = std::get_if<ScrollingMenu::Run>(&entry))
        return std::max(run->count, 0);
    return 1;
}

} // namespace

ScrollingMenu::ScrollingMenu(QWidget* parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint)
    , scrollBar_(new QScrollBar(Qt::Vertical, this)) {
    installScrollingMenuAccessibility();
    kitMenu::polish(*this);
    setMouseTracking(true);
    setFont(QApplication::font("QMenu"));
    scrollBar_->setFocusPolicy(Qt::NoFocus);
    scrollBar_->hide();
    // The wheel, the keys and the bar itself scroll by setting the bar's value, and this brings
    // `offset_` after it.
    connect(scrollBar_, &QScrollBar::valueChanged, this, [this](int value) {
        offset_ = value;
        update();
    });
    submenuTimer_.setSingleShot(true);
    submenuTimer_.setInterval(submenuDelay);
    // Goes by the row highlighted when the time is up, not the one that started the timer: a
    // pointer that strays to another row and returns in time finds its submenu still open.
    connect(&submenuTimer_, &QTimer::timeout, this, [this] {
        if (highlighted_ && submenuAt(*highlighted_))
            openSubmenu(*highlighted_, false);
        else
            closeSubmenu();
    });
}

// The members go before the base class drops its connections. An action that dies in between, such
// as a child of this menu, would call the `destroyed` handler on entries that no longer exist.
ScrollingMenu::~ScrollingMenu() {
    for (const auto& connection : watched_)
        disconnect(connection);
}

// Keeps an action's row true to the action. A new text or icon can change the menu's size, so the
// layout comes first and the placing, which reads the size, after it.
void ScrollingMenu::watch(QAction* action) {
    watched_.push_back(connect(action, &QAction::changed, this, [this] {
        layOut();
        placeAgain();
        update();
    }));
    // An action deleted while it is shown leaves a row that does nothing.
    watched_.push_back(connect(action, &QObject::destroyed, this, [this](QObject* gone) {
        // A text row is one row of the same height as an action's, so the spans stay valid without
        // a new layout. The dangling pointer has to go before the next paint reads it.
        for (auto& entry : entries_)
            if (const auto* action = std::get_if<QAction*>(&entry); action && *action == gone)
                entry = Text{};
        update();
    }));
}

void ScrollingMenu::setEntries(std::vector<Entry> entries) {
    // The row under the keyboard stays under it when it is an action that is still there.
    QAction* highlightedAction = nullptr;
    // Needs the old entries and spans, so it runs before they are replaced.
    if (highlighted_)
        if (auto* const* action = std::get_if<QAction*>(&entries_[locate(*highlighted_).entry]))
            highlightedAction = *action;
    for (const auto& connection : watched_)
        disconnect(connection);
    watched_.clear();
    entries_ = std::move(entries);
    for (const auto& entry : entries_)
        if (auto* const* action = std::get_if<QAction*>(&entry))
            watch(*action);
    layOut();
    // An action that moved is found by its pointer: highlighted at row 2, with two rows now put in
    // above it, it gives 4. A highlight on a run or a submenu row has no action and is dropped.
    std::optional<int> kept;
    for (std::size_t index = 0; highlightedAction && index < entries_.size(); ++index)
        if (auto* const* action = std::get_if<QAction*>(&entries_[index]);
            action && *action == highlightedAction)
            kept = spans_[index].firstRow;
    if (kept != highlighted_) {
        highlighted_.reset();
        if (kept)
            setHighlighted(kept, false);
    }
    if (!highlighted_ || !submenuAt(*highlighted_))
        closeSubmenu();
    tellAccessibility(*this, ScrollingMenuChange::rows);
    placeAgain();
    update();
}

// Works in two passes: the first gives each entry its first row and its top, the second finds the
// widest row. An action, a run of 5 and a separator start at rows 0, 1 and 6.
void ScrollingMenu::layOut() {
    spans_.clear();
    int row = 0;
    int top = 0;
    hasIcons_ = false;
    for (const auto& entry : entries_) {
        const Span span{
            .firstRow = row, .rows = rowsOf(entry), .top = top, .rowHeight = heightOf(entry)};
        spans_.push_back(span);
        row += span.rows;
        top += span.rows * span.rowHeight;
        if (auto* const* action = std::get_if<QAction*>(&entry))
            hasIcons_ = hasIcons_ || !(*action)->icon().isNull();
        else if (const auto* run = std::get_if<Run>(&entry))
            hasIcons_ = hasIcons_ || (run->icons && run->count > 0);
    }
    // Set before the widths are measured, since `optionFor` looks rows up and a stale count would
    // turn valid ones away.
    rows_ = row;

    const auto metrics = fontMetrics();
    int widest = 0;
    for (std::size_t index = 0; index < entries_.size(); ++index) {
        if (spans_[index].rows == 0 || std::holds_alternative<Separator>(entries_[index]))
            continue;
        auto option = optionFor(spans_[index].firstRow);
        int textWidth = 0;
        if (const auto* run = std::get_if<Run>(&entries_[index])) {
            // A run states its width itself, so its rows need not all be fetched to measure them.
            textWidth = run->textWidth;
        } else {
            // With no tab the position is -1, and `left(-1)` is the whole text.
            const auto tab = option.text.indexOf(QLatin1Char('\t'));
            textWidth = metrics.horizontalAdvance(shownText(option.text.left(tab)));
            if (tab >= 0)
                textWidth += metrics.horizontalAdvance(option.text.mid(tab + 1));
        }
        widest =
            std::max(widest, kitMenu::itemSize(option, QSize(textWidth, metrics.height())).width());
    }
    const int content = top + 2 * contentInset;
    // With a limit of 300 and a content of 500, the menu is 300 high and scrolls; a limit of 0 or
    // less means none.
    const int height = maximumHeight_ > 0 ? std::min(content, maximumHeight_) : content;
    const bool scrolls = content > height;
    setFixedSize(widest + 2 * kitMenu::edge + (scrolls ? kitScrollBar::extent : 0), height);

    scrollBar_->setVisible(scrolls);
    // The end of the range brings the last row to the bottom edge: rows 1000 high in a viewport of
    // 300 scroll up to 700. Rows that all fit leave a range of 0.
    scrollBar_->setRange(0, std::max(0, top - viewport().height()));
    scrollBar_->setPageStep(viewport().height());
    scrollBar_->setSingleStep(kitMenu::rowHeight);
    offset_ = scrollBar_->value();
}

QSize ScrollingMenu::sizeHint() const {
    return size();
}

QRect ScrollingMenu::viewport() const {
    // `isVisibleTo` also answers for a menu that isn't shown yet, which is the case while `open`
    // lays it out.
    const int bar = scrollBar_->isVisibleTo(this) ? kitScrollBar::extent : 0;
    return QRect(kitMenu::edge, contentInset, width() - 2 * kitMenu::edge - bar,
                 height() - 2 * contentInset);
}

int ScrollingMenu::contentHeight() const {
    return spans_.empty() ? 0 : spans_.back().top + spans_.back().rows * spans_.back().rowHeight;
}

// Finds a row's entry and its place within it by binary search. With an action, a run of 3 and an
// action starting at rows 0, 1 and 4, row 3 goes to the run at offset 2. There must be at least
// one entry.
ScrollingMenu::Located ScrollingMenu::locate(int row) const {
    // The last span that starts at or before the row (empty runs start where the next begins).
    const auto found =
        std::upper_bound(spans_.begin(), spans_.end(), row,
                         [](int at, const Span& span) { return at < span.firstRow; });
    auto entry = static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, found - spans_.begin() - 1));
    while (entry > 0 && spans_[entry].rows == 0)
        --entry;
    return {entry, row - spans_[entry].firstRow};
}

int ScrollingMenu::rowCount() const {
    return rows_;
}

// Describes one row on demand: mnemonic marks and shortcut are stripped from an action, and a run
// is asked for just the item at the offset. An index out of range gives a default row.
ScrollingMenu::Row ScrollingMenu::row(int index) const {
    if (index < 0 || index >= rows_)
        return {};
    const auto [entry, offset] = locate(index);
    return std::visit(
        [offset = offset](const auto& value) -> Row {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, QAction*>) {
                const auto tip = explicitToolTip(*value);
                return {
                    .kind = RowKind::item,
                    .item = {.text = shownText(actionText(*value).section(QLatin1Char('\t'), 0, 0)),
                             .icon = value->icon(),
                             .toolTip = tip},
                    .enabled = value->isEnabled()};
            } else if constexpr (std::is_same_v<T, Text>) {
                return {.kind = RowKind::text, .item = {.text = value.text}, .enabled = false};
            } else if constexpr (std::is_same_v<T, Separator>) {
                return {.kind = RowKind::separator, .enabled = false};
            } else if constexpr (std::is_same_v<T, Submenu>) {
                return {.kind = RowKind::submenu,
                        .item = {.text = value.title},
                        .enabled = value.enabled};
            } else {
                return {
                    .kind = RowKind::item, .item = value.item(offset), .enabled = value.enabled};
            }
        },
        entries_[entry]);
}

ScrollingMenu* ScrollingMenu::submenuAt(int index) const {
    if (index < 0 || index >= rows_)
        return nullptr;
    const auto* submenu = std::get_if<Submenu>(&entries_[locate(index).entry]);
    return submenu ? submenu->menu : nullptr;
}

bool ScrollingMenu::isSelectable(int index) const {
    if (index < 0 || index >= rows_)
        return false;
    const auto& entry = entries_[locate(index).entry];
    if (auto* const* action = std::get_if<QAction*>(&entry))
        return (*action)->isEnabled();
    if (const auto* run = std::get_if<Run>(&entry))
        return run->enabled;
    if (const auto* submenu = std::get_if<Submenu>(&entry))
        return submenu->enabled && submenu->menu;
    return false;
}

// `from` itself is tried first, and there is no wrapping round; the key handler does that. Going
// down, a disabled run at rows 5 to 1004 leads straight to 1005; going up, to 4.
std::optional<int> ScrollingMenu::nextSelectable(int from, int step) const {
    // A disabled run is passed over as a whole, however many rows it has.
    for (int index = from; index >= 0 && index < rows_;) {
        const auto [entry, offset] = locate(index);
        if (isSelectable(index))
            return index;
        if (std::holds_alternative<Run>(entries_[entry]))
            index =
                step > 0 ? spans_[entry].firstRow + spans_[entry].rows : spans_[entry].firstRow - 1;
        else
            index += step;
    }
    return std::nullopt;
}

QRect ScrollingMenu::rowRect(int index) const {
    if (index < 0 || index >= rows_)
        return {};
    const auto [entry, offset] = locate(index);
    const auto& span = spans_[entry];
    const auto area = viewport();
    const QRect rect(area.left(), area.top() + span.top + offset * span.rowHeight - offset_,
                     area.width(), span.rowHeight);
    return rect.intersects(area) ? rect : QRect();
}

// The reverse of `rowRect`: takes the last span that starts at or above the height. An entry at
// 100 with rows 20 high puts height 145 at offset 2.
std::optional<int> ScrollingMenu::rowAt(QPoint point) const {
    const auto area = viewport();
    if (!area.contains(point))
        return std::nullopt;
    const int y = point.y() - area.top() + offset_;
    const auto found = std::upper_bound(spans_.begin(), spans_.end(), y,
                                        [](int at, const Span& span) { return at < span.top; });
    if (found == spans_.begin())
        return std::nullopt;
    const auto& span = *(found - 1);
    const int offset = (y - span.top) / span.rowHeight;
    if (offset >= span.rows)
        return std::nullopt;
    return span.firstRow + offset;
}

QStyleOptionMenuItem ScrollingMenu::optionFor(int index) const {
    QStyleOptionMenuItem option;
    option.initFrom(this);
    option.font = font();
    option.maxIconWidth = hasIcons_ ? iconWidth : 0;
    option.checkType = QStyleOptionMenuItem::NotCheckable;
    option.menuHasCheckableItems = false;
    option.state = QStyle::State_None;
    const auto [entry, offset] = locate(index);
    const auto& value = entries_[entry];
    if (std::holds_alternative<Separator>(value)) {
        option.menuItemType = QStyleOptionMenuItem::Separator;
        return option;
    }
    option.menuItemType = std::holds_alternative<Submenu>(value) ? QStyleOptionMenuItem::SubMenu
                                                                 : QStyleOptionMenuItem::Normal;
    // An action's text goes in raw, since the style reads its mnemonic; other texts are escaped so
    // an "&" in them is drawn.
    if (auto* const* action = std::get_if<QAction*>(&value)) {
        option.text = actionText(**action);
        option.icon = (*action)->icon();
    } else {
        const auto shown = row(index);
        option.text = escaped(shown.item.text);
        option.icon = shown.item.icon;
    }
    if (isSelectable(index))
        option.state |= QStyle::State_Enabled;
    if (highlighted_ == index && isSelectable(index))
        option.state |= QStyle::State_Selected;
    return option;
}

void ScrollingMenu::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    QStyleOption panel;
    panel.initFrom(this);
    panel.rect = rect();
    style()->drawPrimitive(QStyle::PE_PanelMenu, &panel, &painter, this);

    const auto area = viewport();
    painter.setClipRect(area.intersected(event->rect()));
    const auto first = rowAt(QPoint(area.left(), std::max(area.top(), event->rect().top())));
    if (!first)
        return;
    // Starts at the first row the repaint touches and stops at the first below it, so a run with
    // thousands of rows is asked for just the few in view.
    for (int index = *first; index < rows_; ++index) {
        const auto place = rowRect(index);
        if (place.isEmpty() || place.top() > event->rect().bottom())
            break;
        auto option = optionFor(index);
        option.rect = place;
        style()->drawControl(QStyle::CE_MenuItem, &option, &painter, this);
    }
}

void ScrollingMenu::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int radius = kitMenu::radius;
    scrollBar_->setGeometry(width() - kitMenu::edge - kitScrollBar::extent, radius,
                            kitScrollBar::extent, height() - 2 * radius);
    if (!kitMenu::isSeeThrough(*this))
        setMask(kitMenu::mask(rect()));
}

// The signal comes first, so a listener can still set the entries. The size depends on the height
// limit and the position on the size, hence limit, layout, move and show in this order.
void ScrollingMenu::open(Placement place, int maximumHeight) {
    Q_EMIT aboutToShow();
    kitMenu::followCompositor(*this);
    place_ = std::move(place);
    maximumHeight_ = maximumHeight;
    highlighted_.reset();
    pressedInside_ = false;
    scrollBar_->setValue(0);
    layOut();
    move(place_(size()));
    show();
}

void ScrollingMenu::placeAgain() {
    if (!isVisible() || !place_)
        return;
    const auto place = place_(size());
    if (place != pos())
        move(place);
}

void ScrollingMenu::closeAll() {
    closeSubmenu();
    if (isVisible())
        hide();
}

void ScrollingMenu::closeSubmenu() {
    // A pending timer could otherwise open the submenu again.
    submenuTimer_.stop();
    if (openSubmenu_) {
        openSubmenu_->closeAll();
        openSubmenu_ = nullptr;
    }
}

// `parentMenu_` stays set after a submenu closes, so a link counts only while the parent is
// visible.
ScrollingMenu& ScrollingMenu::rootMenu() {
    auto* menu = this;
    while (menu->parentMenu_ && menu->parentMenu_->isVisible())
        menu = menu->parentMenu_;
    return *menu;
}

void ScrollingMenu::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    tellAccessibility(*this, ScrollingMenuChange::opened);
}

// Closing by any route passes here, so the state is reset in one place. `closed` goes out last,
// when the menu is already reset.
void ScrollingMenu::hideEvent(QHideEvent* event) {
    closeSubmenu();
    highlighted_.reset();
    pressedInside_ = false;
    QToolTip::hideText();
    QWidget::hideEvent(event);
    tellAccessibility(*this, ScrollingMenuChange::closed);
    Q_EMIT closed();
}

void ScrollingMenu::setHighlighted(std::optional<int> row, bool fromKeyboard) {
    if (row == highlighted_)
        return;
    const auto before = highlighted_;
    highlighted_ = row;
    if (before)
        update(rowRect(*before));
    if (row) {
        // Only the keyboard scrolls: rows moving under a resting pointer would put another row
        // beneath it. The scroll comes before `update`, which needs the row's new place.
        if (fromKeyboard)
            scrollTo(*row);
        update(rowRect(*row));
        tellAccessibility(*this, ScrollingMenuChange::focus, *row);
    }
}

// Scrolls by the least that shows the whole row. With plain rows 20 high, 100 in view and no
// offset, row 7 spans 140 to 160 and sets the offset to 60.
void ScrollingMenu::scrollTo(int index) {
    const auto [entry, offset] = locate(index);
    const auto& span = spans_[entry];
    const int top = span.top + offset * span.rowHeight;
    const int visible = viewport().height();
    if (top < offset_)
        scrollBar_->setValue(top);
    else if (top + span.rowHeight > offset_ + visible)
        scrollBar_->setValue(top + span.rowHeight - visible);
}

void ScrollingMenu::scrollBy(int pixels) {
    scrollBar_->setValue(scrollBar_->value() + pixels);
}

// An open popup receives the mouse for the whole application, so events over the parent menu
// arrive here. This translates the position and calls the parent's handler; false when the point
// is not on the direct parent.
bool ScrollingMenu::givenToParent(QMouseEvent* event) {
    auto* parent = parentMenu_;
    const auto global = event->globalPosition().toPoint();
    if (!parent || !parent->isVisible() || !parent->geometry().contains(global))
        return false;
    QMouseEvent mapped(event->type(), QPointF(parent->mapFromGlobal(global)),
                       event->globalPosition(), event->button(), event->buttons(),
                       event->modifiers());
    switch (event->type()) {
    case QEvent::MouseMove:
        parent->mouseMoveEvent(&mapped);
        break;
    case QEvent::MouseButtonPress:
        parent->mousePressEvent(&mapped);
        break;
    case QEvent::MouseButtonRelease:
        parent->mouseReleaseEvent(&mapped);
        break;
    default:
        break;
    }
    return true;
}

void ScrollingMenu::mouseMoveEvent(QMouseEvent* event) {
    const auto point = event->position().toPoint();
    if (!rect().contains(point)) {
        if (givenToParent(event))
            return;
        // A submenu that closed by itself (Left, Escape) leaves `openSubmenu_` set, so its
        // visibility is asked too. While one is open its row stays lit.
        if (!openSubmenu_ || !openSubmenu_->isVisible())
            setHighlighted(std::nullopt, false);
        return;
    }
    const auto row = rowAt(point);
    if (row && isSelectable(*row)) {
        if (row != highlighted_) {
            setHighlighted(row, false);
            // A submenu opens once the pointer rests on its row, and an open one closes once
            // it rests on another.
            if (submenuAt(*row) || openSubmenu_)
                submenuTimer_.start();
        }
    } else if (!openSubmenu_ || !openSubmenu_->isVisible()) {
        setHighlighted(std::nullopt, false);
    }
}

void ScrollingMenu::mousePressEvent(QMouseEvent* event) {
    const auto point = event->position().toPoint();
    if (rect().contains(point)) {
        pressedInside_ = true;
        if (const auto row = rowAt(point); row && submenuAt(*row))
            openSubmenu(*row, false);
        return;
    }
    // A press on the menu that opened this one goes on there; anywhere else closes every menu.
    if (parentMenu_ && parentMenu_->isVisible() &&
        parentMenu_->geometry().contains(event->globalPosition().toPoint())) {
        // Hidden first, so a press on this submenu's own row finds it closed and opens it anew.
        hide();
        givenToParent(event);
        return;
    }
    rootMenu().closeAll();
}

void ScrollingMenu::mouseReleaseEvent(QMouseEvent* event) {
    const auto point = event->position().toPoint();
    if (!rect().contains(point)) {
        givenToParent(event);
        return;
    }
    // A release ends a press on a row; the press that opened the menu came before it.
    if (!std::exchange(pressedInside_, false))
        return;
    // A submenu's row opened on the press and has nothing left to do.
    if (const auto row = rowAt(point); row && !submenuAt(*row))
        choose(*row);
}

void ScrollingMenu::leaveEvent(QEvent* event) {
    if (!openSubmenu_ || !openSubmenu_->isVisible())
        setHighlighted(std::nullopt, false);
    QWidget::leaveEvent(event);
}

void ScrollingMenu::wheelEvent(QWheelEvent* event) {
    // Pixels are taken as they come; a wheel gives 120 to a notch, so one notch is 3 rows and half
    // a notch, 60, is one and a half. Multiplying first keeps small turns from rounding to
    // nothing.
    const int pixels = !event->pixelDelta().isNull()
                           ? event->pixelDelta().y()
                           : event->angleDelta().y() * rowsPerNotch * kitMenu::rowHeight / 120;
    scrollBy(-pixels);
    event->accept();
}

void ScrollingMenu::keyPressEvent(QKeyEvent* event) {
    const int visibleRows = std::max(1, viewport().height() / kitMenu::rowHeight);
    switch (event->key()) {
    // Down and Up go round: past the last selectable row the search starts over from the other
    // end. With none selectable the highlight is cleared.
    case Qt::Key_Down: {
        auto next = nextSelectable(highlighted_ ? *highlighted_ + 1 : 0, 1);
        if (!next)
            next = nextSelectable(0, 1);
        setHighlighted(next, true);
        break;
    }
    case Qt::Key_Up: {
        auto next = nextSelectable(highlighted_ ? *highlighted_ - 1 : rows_ - 1, -1);
        if (!next)
            next = nextSelectable(rows_ - 1, -1);
        setHighlighted(next, true);
        break;
    }
    case Qt::Key_Home:
        setHighlighted(nextSelectable(0, 1), true);
        break;
    case Qt::Key_End:
        setHighlighted(nextSelectable(rows_ - 1, -1), true);
        break;
    case Qt::Key_PageDown: {
        // Aims a page ahead, looks back for a selectable row, and looks further ahead if that
        // gains nothing. From row 2 with 10 in view the aim is 12; if that is a separator and 11
        // is selectable, it takes 11.
        const int target = std::min(rows_ - 1, highlighted_.value_or(-1) + visibleRows);
        auto next = nextSelectable(target, -1);
        if (!next || (highlighted_ && *next <= *highlighted_))
            next = nextSelectable(target, 1);
        if (next)
            setHighlighted(next, true);
        break;
    }
    case Qt::Key_PageUp: {
        // The mirror of Page Down; without a highlight it counts from past the end, so 50 rows
        // with 10 in view aim at 40.
        const int target = std::max(0, highlighted_.value_or(rows_) - visibleRows);
        auto next = nextSelectable(target, 1);
        if (!next || (highlighted_ && *next >= *highlighted_))
            next = nextSelectable(target, -1);
        if (next)
            setHighlighted(next, true);
        break;
    }
    case Qt::Key_Right:
        if (highlighted_ && submenuAt(*highlighted_))
            openSubmenu(*highlighted_, true);
        break;
    case Qt::Key_Left:
        // Closes this submenu alone; in a menu without an open parent the key does nothing.
        if (parentMenu_ && parentMenu_->isVisible())
            hide();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (highlighted_) {
            if (submenuAt(*highlighted_))
                openSubmenu(*highlighted_, true);
            else
                choose(*highlighted_);
        }
        break;
    case Qt::Key_Escape:
        hide();
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

bool ScrollingMenu::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const auto row = rowAt(help->pos());
        const auto tip = row ? this->row(*row).item.toolTip : QString();
        if (tip.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            // The rectangle ties the tip to its row: it goes when the pointer leaves it.
            QToolTip::showText(help->globalPos(), tip, this, rowRect(*row));
        }
        return true;
    }
    return QWidget::event(event);
}

void ScrollingMenu::choose(int index) {
    if (!isSelectable(index))
        return;
    if (submenuAt(index)) {
        openSubmenu(index, false);
        return;
    }
    const auto [entry, offset] = locate(index);
    // The command is copied out with what it needs, since closing the menus sends `closed` and a
    // listener may replace the entries. The action is held weakly, as it may be deleted by then
    // too.
    std::function<void()> act;
    if (auto* const* action = std::get_if<QAction*>(&entries_[entry]))
        act = [action = QPointer<QAction>(*action)] {
            if (action)
                action->trigger();
        };
    else if (const auto* run = std::get_if<Run>(&entries_[entry]))
        act = [choose = run->choose, offset = offset] { choose(offset); };
    // As a menu does: every menu closes before the command runs.
    rootMenu().closeAll();
    if (act)
        act();
}

void ScrollingMenu::openSubmenu(int index, bool highlightFirst) {
    auto* menu = submenuAt(index);
    if (!menu || !isSelectable(index))
        return;
    submenuTimer_.stop();
    setHighlighted(index, false);
    if (openSubmenu_ != menu || !menu->isVisible()) {
        closeSubmenu();
        menu->parentMenu_ = this;
        openSubmenu_ = menu;
        // Taken as values now, so the placement can be asked again when the submenu's size
        // changes, without reading this menu.
        const auto row = rowRect(index);
        const auto beside = geometry();
        const int rowTop = mapToGlobal(row.topLeft()).y();
        auto* screen = this->screen();
        const auto room =
            screen ? screen->availableGeometry() : QRect(beside.topLeft(), QSize(4096, 4096));
        menu->open(
            [beside, rowTop, room](QSize size) {
                // Beside this menu, its first row level with the submenu's row; on the other side
                // where the screen has no room, and always on the screen.
                int x = beside.x() + beside.width();
                // A menu at 1700, 200 wide, on a screen 1920 wide leaves no room at 1900 for a
                // submenu 150 wide, so it goes to 1550.
                if (x + size.width() > room.x() + room.width())
                    x = beside.x() - size.width();
                const int y = rowTop - contentInset;
                // The inner `max` keeps the upper bound from falling below the lower one when the
                // menu is larger than the screen, which `std::clamp` does not allow.
                return QPoint(
                    std::clamp(x, room.x(),
                               std::max(room.x(), room.x() + room.width() - size.width())),
                    std::clamp(y, room.y(),
                               std::max(room.y(), room.y() + room.height() - size.height())));
            },
            room.height());
    }
    // Comes after `open`, which resets the highlight.
    if (highlightFirst)
        menu->setHighlighted(menu->nextSelectable(0, 1), true);
}

} // namespace wynfold::ui
