/*
 * Keeps one ring widget around the control that the keyboard focused. FocusRings hears of focus
 * changes and pointer presses through the application, decides in follow() whether a ring is due,
 * and hands the control to FocusRingWidget. That widget filters the events of the control and its
 * ancestors to recompute its place, and paints itself clipped to the part that may show. Both
 * sides rely on the window's WA_KeyboardFocusChange attribute, which a pointer press clears here.
 * Radius and padding travel as dynamic properties on the control, so any widget can carry them.
 */
#include "WynfoldUI/Kit/FocusRing.h"

#include "WynfoldUI/Kit/ControlColors.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QScrollArea>
#include <QStyleOptionViewItem>
#include <QVariant>
#include <vector>

namespace wynfold::ui {
namespace {

constexpr const char* radiusProperty = "wynfoldFocusRingRadius";
constexpr const char* paddingProperty = "wynfoldFocusRingPadding";
constexpr double defaultRadius = 6;
// Room kept around a control scrolled into view, so that its ring shows whole.
constexpr int scrollMargin = 12;

// Walks up through every ancestor, so with nested scroll areas the inner one scrolls first and
// each outer one then brings the control's new position into view.
void scrollIntoView(QWidget& control) {
    for (auto* parent = control.parentWidget(); parent; parent = parent->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(parent))
            scroll->ensureWidgetVisible(&control, scrollMargin, scrollMargin);
}

} // namespace

// The ring over the control's window, at the control's place: its sides show where the
// control's do, and are cut where a scroll view cuts the control. It follows the control as it,
// or anything around it, moves, resizes, shows or hides.
class FocusRingWidget final : public QWidget {
public:
    explicit FocusRingWidget(QWidget& window)
        : QWidget(&window) {
        // The ring lies on top of the control, so pointer events have to pass through it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoChildEventsForParent);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

    QWidget* control() const { return control_; }

    // Moves the ring to another control, or hides it for null. The old filters come off before new
    // ones go on, so only the present control's chain of ancestors is watched.
    void setControl(QWidget* control) {
        for (const auto& watched : watched_)
            if (watched)
                watched->removeEventFilter(this);
        watched_.clear();
        control_ = control;
        if (!control) {
            hide();
            return;
        }
        // Reparenting hides a widget; place() shows the ring again if the control can be seen.
        if (parentWidget() != control->window())
            setParent(control->window());
        // The window itself is not watched: the ring's position is relative to it, so moving the
        // window changes nothing.
        for (auto* part = control; part && !part->isWindow(); part = part->parentWidget()) {
            part->installEventFilter(this);
            watched_.emplace_back(part);
        }
        place();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        // place() also raises the ring, so a change in stacking order does not leave it covered.
        case QEvent::ZOrderChange:
            place();
            break;
        // The control or an ancestor has a new parent, perhaps in another window, so the watched
        // chain is built afresh.
        case QEvent::ParentChange:
            setControl(control_);
            break;
        case QEvent::Destroy:
            if (watched == control_)
                setControl(nullptr);
            break;
        default:
            break;
        }
        return false;
    }

    void paintEvent(QPaintEvent*) override {
        if (!control_)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setClipRect(shown_);
        // The pen is centred on its path, so the path lies half a width inside the widget to keep
        // the stroke whole. With the defaults its radius is 6 + 4 - 1 = 9, and the stroke's inner
        // edge stays 2 pixels off the control.
        const double half = focusRing::width / 2;
        paintFocusRing(painter, ControlColors::of(WynfoldTheme::of(palette())).focusRing,
                       QRectF(rect()).adjusted(half, half, -half, -half),
                       focusRingRadius(*control_) + focusRingReach(*control_).width() - half);
    }

private:
    // Recomputes geometry, clip and visibility from scratch, so it can run after any watched
    // event, in any order.
    void place() {
        auto* window = parentWidget();
        if (!control_ || !window || !control_->isVisible()) {
            hide();
            return;
        }
        const QRect box(control_->mapTo(window, QPoint(0, 0)), control_->size());
        // The part of the control that what holds it shows.
        auto seen = box;
        for (auto* part = control_->parentWidget(); part && part != window;
             part = part->parentWidget())
            seen &= QRect(part->mapTo(window, QPoint(0, 0)), part->size());
        // The control is scrolled or clipped away entirely.
        if (seen.isEmpty()) {
            hide();
            return;
        }
        const auto reach = focusRingReach(*control_);
        const auto around =
            box.adjusted(-reach.width(), -reach.height(), reach.width(), reach.height());
        // A side the control shows whole has its ring whole; a cut side is cut with it.
        QRect allowed;
        // Say the control spans x 10 to 109 and a scroll view cuts it at 89, with a reach of 4.
        // The left side is whole, so the ring may start at 6; the right side is cut, so it ends at
        // 89 instead of 113.
        allowed.setCoords(seen.left() == box.left() ? around.left() : seen.left(),
                          seen.top() == box.top() ? around.top() : seen.top(),
                          seen.right() == box.right() ? around.right() : seen.right(),
                          seen.bottom() == box.bottom() ? around.bottom() : seen.bottom());
        // The widget keeps the full ring's size and only the clip shrinks, so a cut side shows no
        // false rounded edge. In the example above the clip runs from 0 to 83 in the ring's own
        // coordinates.
        setGeometry(around);
        shown_ = allowed.translated(-around.topLeft());
        raise();
        show();
        update();
    }

    // The control and its ancestors belong to others and can be destroyed while watched; these
    // pointers then turn null.
    QPointer<QWidget> control_;
    std::vector<QPointer<QWidget>> watched_;
    QRect shown_; // where the ring may paint, in its own coordinates
};

bool hasKeyboardFocus(const QWidget& widget) {
    return widget.hasFocus() && widget.window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

// An option without a widget gives no window to ask, so it counts as not focused by keyboard.
bool hasKeyboardFocus(const QStyleOptionViewItem& row) {
    return row.state.testFlag(QStyle::State_HasFocus) && row.widget &&
           row.widget->window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

void paintFocusRing(QPainter& painter, const QColor& color, const QRectF& rect, double radius,
                    double width) {
    painter.setPen(QPen(color, width));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(rect, radius, radius);
}

void setFocusRingRadius(QWidget& control, double radius) {
    control.setProperty(radiusProperty, radius);
}

double focusRingRadius(const QWidget& control) {
    const auto radius = control.property(radiusProperty);
    return radius.isValid() ? radius.toDouble() : defaultRadius;
}

void setFocusRingPadding(QWidget& control, QSize padding) {
    control.setProperty(paddingProperty, padding);
}

QSize focusRingReach(const QWidget& control) {
    const auto padding = control.property(paddingProperty);
    // Negative padding counts as none in its direction: (-3, 5) gives a reach of 4 across and 9
    // down.
    return QSize(focusRing::reach, focusRing::reach) +
           (padding.isValid() ? padding.toSize().expandedTo(QSize(0, 0)) : QSize(0, 0));
}

bool showsOwnFocus(const QWidget& control) {
    return qobject_cast<const QLineEdit*>(&control) || qobject_cast<const QMenuBar*>(&control) ||
           qobject_cast<const QAbstractScrollArea*>(&control);
}

FocusRings::FocusRings(QObject* parent)
    : QObject(parent) {
    // Needs a QApplication to exist already. The filter sees events for the application's objects,
    // so eventFilter() turns away all but presses on widgets first.
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* focused) { follow(focused); });
}

FocusRings::~FocusRings() {
    // The ring is a child of some window and may have gone with it; the pointer is then null and
    // the delete does nothing.
    delete ring_;
}

QWidget* FocusRings::ringedControl() const {
    return ring_ && ring_->isVisible() ? ring_->control() : nullptr;
}

void FocusRings::follow(QWidget* focused) {
    const bool keyboard = focused && !focused->isWindow() &&
                          focused->window()->testAttribute(Qt::WA_KeyboardFocusChange);
    // Scrolls before the ring is placed, and also for controls that draw their own focus and get
    // no ring.
    if (keyboard)
        scrollIntoView(*focused);
    if (!keyboard || showsOwnFocus(*focused)) {
        if (ring_)
            ring_->setControl(nullptr);
        return;
    }
    // The ring lives in the window of the control it rings and goes with it.
    if (!ring_)
        ring_ = new FocusRingWidget(*focused->window());
    // One ring serves all windows: setControl() reparents it when the focus has moved to another.
    ring_->setControl(focused);
}

bool FocusRings::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonPress || !watched->isWidgetType())
        return false;
    auto* window = static_cast<QWidget*>(watched)->window();
    if (!window->testAttribute(Qt::WA_KeyboardFocusChange))
        return false;
    // Cleared before follow(), which reads it and would otherwise keep the ring. The explicit call
    // is needed because a press that leaves the focus where it is sends no focusChanged.
    window->setAttribute(Qt::WA_KeyboardFocusChange, false);
    follow(QApplication::focusWidget());
    // Controls that draw their own focus look again.
    if (auto* focused = QApplication::focusWidget())
        focused->update();
    return false;
}

} // namespace wynfold::ui
