#include "WynfoldUI/Kit/KitMenu.h"

#include "WynfoldUI/Kit/ControlColors.h"
#include "WynfoldUI/Kit/Symbols.h"
#include "WynfoldUI/Kit/X11Display.h"

#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScreen>
#include <QStyleOptionMenuItem>
#include <QWidget>
#include <QWindow>

namespace wynfold::ui::kitMenu {
namespace {

constexpr int textPadding = 10; // inside a row, before the text and after the last part
constexpr int markColumn = 22;  // the check mark or icon, when the menu has any
constexpr int markSize = 16;
constexpr int shortcutGap = 28; // between an item's text and its shortcut
constexpr int arrowColumn = 16; // a submenu's chevron
constexpr int highlightRadius = 5;

QPainterPath roundedShape(const QRectF& frame, double cornerRadius) {
    QPainterPath shape;
    shape.addRoundedRect(frame, cornerRadius, cornerRadius);
    return shape;
}

// An "&" marks the next letter, underlined or not; "&&" is an "&".
int mnemonicFlag(bool underlined) {
    return underlined ? Qt::TextShowMnemonic : Qt::TextHideMnemonic;
}

bool hasMarkColumn(const QStyleOptionMenuItem& item) {
    return item.menuHasCheckableItems || item.maxIconWidth > 0;
}

} // namespace

QFontMetrics fontMetrics() {
    return QFontMetrics(QApplication::font("QMenu"));
}

QRegion mask(const QRect& frame) {
    return QRegion(roundedShape(QRectF(frame), radius).toFillPolygon().toPolygon());
}

void paintCutEdge(QPainter& painter, const QRegion& shape, const QColor& color) {
    const auto inside = shape.intersected(shape.translated(1, 0))
                            .intersected(shape.translated(-1, 0))
                            .intersected(shape.translated(0, 1))
                            .intersected(shape.translated(0, -1));
    painter.save();
    painter.setClipRegion(shape.subtracted(inside));
    painter.fillRect(shape.boundingRect(), color);
    painter.restore();
}

void paintPanel(QPainter& painter, const QRect& frame, const WynfoldTheme& theme,
                bool translucent) {
    const auto colors = ControlColors::of(theme);
    painter.save();
    if (translucent) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(frame, Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setPen(QPen(colors.menuEdge, edge));
        painter.setBrush(colors.menu);
        painter.drawPath(roundedShape(QRectF(frame).adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5));
    } else {
        painter.fillRect(frame, colors.menu);
        paintCutEdge(painter, mask(frame), colors.menuEdge);
    }
    painter.restore();
}

QSize itemSize(const QStyleOptionMenuItem& item, const QSize& contents) {
    if (item.menuItemType == QStyleOptionMenuItem::Separator)
        return {contents.width(), separatorHeight};
    int width = textPadding + contents.width() + textPadding;
    if (hasMarkColumn(item))
        width += markColumn;
    if (item.text.contains(u'\t') || item.reservedShortcutWidth > 0)
        width += shortcutGap;
    if (item.menuItemType == QStyleOptionMenuItem::SubMenu)
        width += arrowColumn;
    return {width + 2 * horizontalInset, rowHeight};
}

void paintItem(QPainter& painter, const QStyleOptionMenuItem& item, const WynfoldTheme& theme,
               bool mnemonics) {
    const auto colors = ControlColors::of(theme);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect row = item.rect.adjusted(horizontalInset, 0, -horizontalInset, 0);
    if (item.menuItemType == QStyleOptionMenuItem::Separator) {
        const int y = item.rect.center().y();
        painter.fillRect(QRect(row.left() + 4, y, row.width() - 8, 1), colors.menuSeparator);
        painter.restore();
        return;
    }
    const bool enabled = item.state & QStyle::State_Enabled;
    const bool highlighted = enabled && item.state & QStyle::State_Selected;
    if (highlighted) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors.menuHighlight);
        painter.drawRoundedRect(QRectF(row).adjusted(0, 1, 0, -1), highlightRadius,
                                highlightRadius);
    }
    const auto text = enabled ? colors.menuText : colors.disabledLabel;
    const auto ratio = painter.device()->devicePixelRatioF();
    int x = row.left() + textPadding;
    if (hasMarkColumn(item)) {
        const QRect mark(x, row.top() + (row.height() - markSize) / 2, markSize, markSize);
        if (item.checkType != QStyleOptionMenuItem::NotCheckable && item.checked)
            painter.drawPixmap(mark, symbolPixmap("checkmark", text, markSize, ratio));
        else if (!item.icon.isNull())
            painter.drawPixmap(mark, item.icon.pixmap(QSize(markSize, markSize), ratio,
                                                      enabled ? QIcon::Normal : QIcon::Disabled));
        x += markColumn;
    }
    const auto tab = item.text.indexOf(u'\t');
    const auto title = tab < 0 ? item.text : item.text.left(tab);
    int right = row.right() - textPadding;
    if (item.menuItemType == QStyleOptionMenuItem::SubMenu) {
        constexpr int chevron = 12;
        painter.drawPixmap(
            right - chevron, row.top() + (row.height() - chevron) / 2,
            symbolPixmap("chevron.right", enabled ? theme.secondary : text, chevron, ratio));
        right -= arrowColumn;
    }
    painter.setFont(item.font);
    painter.setPen(text);
    painter.drawText(
        QRect(x, row.top(), right - x, row.height()),
        Qt::AlignVCenter | Qt::AlignLeft | mnemonicFlag(mnemonics) | Qt::TextSingleLine, title);
    if (tab >= 0) {
        painter.setPen(enabled ? colors.menuShortcut : colors.disabledLabel);
        painter.drawText(QRect(x, row.top(), right - x, row.height()),
                         Qt::AlignVCenter | Qt::AlignRight | Qt::TextSingleLine,
                         item.text.mid(tab + 1));
    }
    painter.restore();
}

void paintBarItem(QPainter& painter, const QStyleOptionMenuItem& item, const WynfoldTheme& theme,
                  bool mnemonics) {
    const auto colors = ControlColors::of(theme);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const bool enabled = item.state & QStyle::State_Enabled;
    if (enabled && item.state & (QStyle::State_Selected | QStyle::State_Sunken)) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors.menuHighlight);
        painter.drawRoundedRect(QRectF(item.rect).adjusted(1, 2, -1, -2), highlightRadius,
                                highlightRadius);
    }
    painter.setFont(item.font);
    painter.setPen(enabled ? colors.menuText : colors.disabledLabel);
    painter.drawText(item.rect, Qt::AlignCenter | mnemonicFlag(mnemonics) | Qt::TextSingleLine,
                     item.text);
    painter.restore();
}

namespace {

constexpr const char* followsCompositorProperty = "kitMenuFollowsCompositor";
constexpr const char* seeThroughProperty = "kitMenuSeeThrough";

// Refuses the close that Qt sends every open pop-up as the app is deactivated. Qt closes them
// through the window's own close, as a program would, in the moment the app turns inactive and
// before it says so: while a menu holds the keyboard, the window manager moving the input focus
// to another program's window (a restore activating the windows it placed) deactivates the app
// all the same. Qt asks a pop-up that refuses again, up to 1024 times, each a quick pass through
// this filter. Any other close goes through, a quit's too, which asks every window to close and
// ends only if each does.
class DeactivationGuard final : public QObject {
public:
    explicit DeactivationGuard(QObject* parent)
        : QObject(parent)
        , announced_(QGuiApplication::applicationState()) {
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state) { announced_ = state; });
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool deactivating = announced_ == Qt::ApplicationActive &&
                                  QGuiApplication::applicationState() != Qt::ApplicationActive;
        if (event->type() == QEvent::Close && deactivating &&
            static_cast<QWidget*>(watched)->isVisible()) {
            event->ignore();
            return true;
        }
        return false;
    }

private:
    // The state the app last told of: it tells of an inactive app once its pop-ups are closed.
    Qt::ApplicationState announced_;
};

} // namespace

void polish(QWidget& menu) {
    if (compositorRunning())
        menu.setAttribute(Qt::WA_TranslucentBackground);
    followCompositor(menu);
    keepOpenWhenTheAppIsDeactivated(menu);
    if (auto* qtMenu = qobject_cast<QMenu*>(&menu);
        qtMenu && !qtMenu->property(followsCompositorProperty).toBool()) {
        qtMenu->setProperty(followsCompositorProperty, true);
        QObject::connect(qtMenu, &QMenu::aboutToShow, qtMenu,
                         [qtMenu] { followCompositor(*qtMenu); });
    }
}

void followCompositor(QWidget& menu) {
    // A window's visual is chosen once, when it is made: a translucent one is kept, and painted
    // opaque while no compositor runs.
    const bool seeThrough = menu.testAttribute(Qt::WA_TranslucentBackground) && compositorRunning();
    menu.setProperty(seeThroughProperty, seeThrough);
    if (seeThrough)
        menu.clearMask();
    else
        menu.setMask(mask(menu.rect()));
}

bool isSeeThrough(const QWidget& menu) {
    const auto seeThrough = menu.property(seeThroughProperty);
    return seeThrough.isValid() ? seeThrough.toBool()
                                : menu.testAttribute(Qt::WA_TranslucentBackground);
}

void keepOpenWhenTheAppIsDeactivated(QWidget& menu) {
    static QPointer<DeactivationGuard> guard;
    if (!guard)
        guard = new DeactivationGuard(qApp);
    menu.removeEventFilter(guard);
    menu.installEventFilter(guard);
}

} // namespace wynfold::ui::kitMenu
