/*
 * Measures and paints the list's items from the plans in WindowListModel, without a widget for
 * each item. sizeHint gives the view an item's height plus the space below it, and paint takes
 * that space off again through itemRect before it hands the item to paintHeader or paintRow.
 * Header icons come through icon, which keeps drawn pixmaps and calls windowGroupIcon for those it
 * lacks. That store is the only member that painting changes.
 */
#include "WynfoldUI/Windows/WindowListDelegate.h"

#include "WynfoldUI/Kit/ControlColors.h"
#include "WynfoldUI/Kit/FocusRing.h"
#include "WynfoldUI/Kit/Fonts.h"
#include "WynfoldUI/Kit/QtText.h"
#include "WynfoldUI/Kit/SavedAppIconCache.h"
#include "WynfoldUI/Kit/Symbols.h"
#include "WynfoldUI/Kit/WynfoldTheme.h"
#include "WynfoldUI/Windows/WindowListModel.h"

#include <QIcon>
#include <QPainter>
#include <QWidget>

namespace wynfold::ui {
namespace {

// A header: the icon, its name and its count across, 10 in from either side and 9 apart.
constexpr int headerInset = 10;
constexpr int headerGap = 9;
constexpr int iconSize = 24;
// A row: its title over its location, and its mark at the trailing end.
constexpr int padding = 11;
constexpr int lineGap = 4;
constexpr int markSize = 16;
constexpr int dotSize = 4;
// Icons are few, but a long session sees many apps come and go.
constexpr std::size_t keptIcons = 256;

QFont nameFont() {
    return systemFont(12, QFont::DemiBold);
}
QFont countFont() {
    return systemFont(10);
}
QFont titleFont() {
    return systemFont(12, QFont::Medium);
}
QFont locationFont() {
    return systemFont(10);
}

// Reads the kind through the item's data role, so sizing needs no cast to the model class.
WindowListModel::Kind kindOf(const QModelIndex& index) {
    return static_cast<WindowListModel::Kind>(index.data(WindowListModel::kindRole).toInt());
}

// An option without a widget counts as an ordinary screen with a ratio of 1.
qreal pixelRatio(const QStyleOptionViewItem& option) {
    return option.widget ? option.widget->devicePixelRatioF() : 1.0;
}

// The app's icon at `size`: a file when the desktop entry names one by its path, else the icon
// theme's image of that name; empty when neither has it. The same guarded lookup as every other
// app icon: a bounded image file or a theme name.
QPixmap appIconPixmap(const AppIcon& icon, int size, qreal devicePixelRatio) {
    const auto found = iconNamed(icon.name);
    return found ? found->pixmap(QSize(size, size), devicePixelRatio) : QPixmap();
}

} // namespace

// Tries each source in turn and goes on only while the pixmap is still null. The cache is asked in
// device pixels, so 24 at a ratio of 2 asks for 48, while the other sources take the size and the
// ratio apart.
QPixmap windowGroupIcon(const WindowGroupPlan& group, const AppIconSource& icons, int size,
                        const QColor& placeholder, qreal devicePixelRatio) {
    // A group without an app id is keyed by its process: no icon of the cache is its own.
    const auto appID = group.id.starts_with("pid:") ? std::string() : group.id;
    auto pixmap = appIcon(icons, appID, static_cast<int>(size * devicePixelRatio));
    if (pixmap.isNull() && group.icon)
        pixmap = appIconPixmap(*group.icon, size, devicePixelRatio);
    // Our own "app" symbol, never the icon theme's generic application icon, which differs from
    // one desktop to the next.
    if (pixmap.isNull())
        pixmap = symbolPixmap("app", placeholder, size, devicePixelRatio);
    return pixmap;
}

// The heights are measured once from the same fonts that the paint methods use, so a font changed
// in one place must change in both. With a title line of 15 and a location line of 12, a row is 2
// * 11 + 15 + 4 + 12 = 53 high.
WindowListDelegate::WindowListDelegate(QObject* parent, AppIconSource icons)
    : QAbstractItemDelegate(parent)
    , icons_(icons ? std::move(icons) : savedAppIcons())
    , headerHeight_(std::max(
          {iconSize, QFontMetrics(nameFont()).height(), QFontMetrics(countFont()).height()}))
    , rowHeight_(2 * padding + QFontMetrics(titleFont()).height() + lineGap +
                 QFontMetrics(locationFont()).height()) {}

// The space depends on what follows. A row of 53 takes 58 before another row, 71 before a header
// and 53 at the end of the list. So a change to the following item can change this item's height
// too.
QSize WindowListDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
    const int height = kindOf(index) == WindowListModel::Kind::header ? headerHeight_ : rowHeight_;
    const auto next = index.siblingAtRow(index.row() + 1);
    const int below = !next.isValid()                                 ? 0
                      : kindOf(next) == WindowListModel::Kind::header ? groupSpacing
                                                                      : rowSpacing;
    return {240, height + below};
}

// Keeps the top left corner and the width and cuts the height back to the item's own, which undoes
// the space that sizeHint added below.
QRect WindowListDelegate::itemRect(const QRect& rect, const QModelIndex& index) const {
    return {rect.topLeft(),
            QSize(rect.width(),
                  kindOf(index) == WindowListModel::Kind::header ? headerHeight_ : rowHeight_)};
}

// Needs the index to come straight from a WindowListModel; with another model, such as a proxy in
// between, nothing is painted. The helpers change pen, brush, font and render hints without
// putting them back, so the save and restore here keep one item's settings out of the next.
void WindowListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    const auto* model = qobject_cast<const WindowListModel*>(index.model());
    if (!model)
        return;
    painter->save();
    // The copy carries the rect without the space below, so the helpers can centre and align
    // within option.rect.
    QStyleOptionViewItem item = option;
    item.rect = itemRect(option.rect, index);
    if (model->kind(index.row()) == WindowListModel::Kind::header)
        paintHeader(*painter, item, model->header(index.row()));
    else
        paintRow(*painter, item, model->window(index.row()));
    painter->restore();
}

void WindowListDelegate::paintHeader(QPainter& painter, const QStyleOptionViewItem& option,
                                     const WindowGroupPlan& group) const {
    const auto theme = WynfoldTheme::of(option.palette);
    const QRect& box = option.rect;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRect(box.left() + headerInset, box.top() + (box.height() - iconSize) / 2,
                             iconSize, iconSize),
                       icon(group, theme.primary, pixelRatio(option)));

    const QFontMetrics countMetrics(countFont());
    const auto count = qt(group.windowCount);
    // The count is measured first because it keeps its full width, and the name is shortened to
    // what is left.
    const int countWidth =
        countMetrics.boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft, count).width();
    // QRect::right is left + width - 1, hence the + 1. In a box from 0 with width 300, a count 50
    // wide starts at 300 - 10 - 50 = 240. The name starts at 10 + 24 + 9 = 43 and gets 240 - 9 -
    // 43 = 188.
    const QRect countBox(box.right() + 1 - headerInset - countWidth, box.top(), countWidth,
                         box.height());
    painter.setFont(countFont());
    painter.setPen(theme.secondary);
    painter.drawText(countBox, Qt::AlignLeft | Qt::AlignVCenter, count);

    const QFontMetrics nameMetrics(nameFont());
    const int nameLeft = box.left() + headerInset + iconSize + headerGap;
    const int nameWidth = std::max(0, countBox.left() - headerGap - nameLeft);
    const QRect nameBox(nameLeft, box.top() + (box.height() - nameMetrics.height()) / 2, nameWidth,
                        nameMetrics.height());
    painter.setFont(nameFont());
    // The active colour group is named outright, so the app name does not change colour when the
    // window loses activation.
    painter.setPen(option.palette.color(QPalette::Active, QPalette::WindowText));
    // simplified turns line breaks and runs of spaces into single spaces, which keeps the name on
    // its one line.
    painter.drawText(
        nameBox, Qt::AlignLeft | Qt::AlignVCenter,
        nameMetrics.elidedText(qt(group.appName).simplified(), Qt::ElideRight, nameWidth));
}

void WindowListDelegate::paintRow(QPainter& painter, const QStyleOptionViewItem& option,
                                  const WindowRowPlan& row) const {
    const auto theme = WynfoldTheme::of(option.palette);
    const QRect& box = option.rect;
    const auto colors = ControlColors::of(theme);
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen 1 wide is centred on the path, so half a unit inward keeps the whole outline inside
    // the box.
    const QRectF shape = QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5);
    if (row.selected) {
        painter.setPen(QPen(theme.accentEdge, 1));
        painter.setBrush(theme.selection);
        painter.drawRoundedRect(shape, 9, 9);
    }
    // The row is the control: the ring follows its edge, inside the list.
    if (row.enabled && hasKeyboardFocus(option)) {
        const double inset = focusRing::width / 2;
        paintFocusRing(painter, colors.focusRing,
                       QRectF(box).adjusted(inset, inset, -inset, -inset), 9);
    }

    // Text column, then at least 4 of space, then the mark.
    const int markLeft = box.left() + box.width() - padding - markSize;
    // In a box from 0 with width 300 the mark starts at 300 - 11 - 16 = 273, which leaves 273 - 4
    // - 11 = 258 for text. A very narrow box gives 0 rather than a negative width.
    const int textWidth = std::max(0, markLeft - box.left() - 4 - padding);
    const QFontMetrics titleMetrics(titleFont());
    const QFontMetrics locationMetrics(locationFont());
    // The dot's room is taken off before the title is shortened, so a long title cannot push the
    // dot into the mark: 258 becomes 248.
    const int dotRoom = row.showsOnScreenDot ? dotSize + 6 : 0;
    const auto title =
        titleMetrics.elidedText(qt(row.title), Qt::ElideRight, std::max(0, textWidth - dotRoom));
    // The box is only as wide as the shortened title, because the dot is placed from its right
    // edge.
    const QRect titleBox(box.left() + padding, box.top() + padding,
                         titleMetrics.horizontalAdvance(title), titleMetrics.height());
    painter.setFont(titleFont());
    painter.setPen(row.enabled ? theme.primary : colors.disabledLabel);
    painter.drawText(titleBox, Qt::AlignLeft | Qt::AlignVCenter, title);
    if (row.showsOnScreenDot) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme.mint);
        // right() lies one short of the edge, so + 7 leaves a gap of 6; with the dot's 4 that is
        // the 10 set aside in dotRoom.
        painter.drawEllipse(QRectF(titleBox.right() + 7, titleBox.center().y() - dotSize / 2.0 + 1,
                                   dotSize, dotSize));
    }
    // With a title line of 15 the location starts 11 + 15 + 4 = 30 below the top of the row, the
    // same sum that rowHeight_ is built from.
    const QRect locationBox(box.left() + padding, titleBox.bottom() + 1 + lineGap, textWidth,
                            locationMetrics.height());
    painter.setFont(locationFont());
    painter.setPen(row.enabled ? theme.secondary : colors.disabledLabel);
    painter.drawText(locationBox, Qt::AlignLeft | Qt::AlignVCenter,
                     locationMetrics.elidedText(qt(row.location), Qt::ElideRight, textWidth));

    const auto ratio = pixelRatio(option);
    const auto mark = row.selected ? symbolPixmap("checkmark.circle.fill",
                                                  row.enabled ? theme.accent : colors.disabledLabel,
                                                  markSize, ratio)
                                   : symbolPixmap("circle", colors.strongBorder, markSize, ratio);
    painter.drawPixmap(markLeft, box.top() + (box.height() - markSize) / 2, mark);
}

QPixmap WindowListDelegate::icon(const WindowGroupPlan& group, const QColor& placeholder,
                                 qreal ratio) const {
    // The placeholder colour and the ratio are in the key because the pixmap may be drawn with
    // them, so a new theme or screen gets its own entry. The "=" keeps a group that has an icon,
    // even one with an empty name, apart from a group that has none.
    auto key = std::tuple(group.id, group.icon ? "=" + group.icon->name : std::string(),
                          placeholder.rgba(), ratio);
    if (const auto found = drawnIcons_.find(key); found != drawnIcons_.end())
        return found->second;
    // A full store is emptied at once instead of dropping its oldest entry. It never holds more
    // than keptIcons pixmaps, and the headers painted next fill it again.
    if (drawnIcons_.size() >= keptIcons)
        drawnIcons_.clear();
    auto pixmap = windowGroupIcon(group, icons_, iconSize, placeholder, ratio);
    drawnIcons_.emplace(std::move(key), pixmap);
    return pixmap;
}

} // namespace wynfold::ui
