#include "WynfoldUI/Kit/FocusRing.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusFrame>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPen>
#include <QScrollArea>
#include <QStyleOptionViewItem>
#include <QVariant>

namespace wynfold::ui {
namespace {

constexpr const char* radiusProperty = "wynfoldFocusRingRadius";
constexpr const char* ownFocusProperty = "wynfoldShowsOwnFocus";
constexpr double defaultRadius = 6;
// Room kept around a control scrolled into view, so that its ring shows whole.
constexpr int scrollMargin = 12;

void scrollIntoView(QWidget& control) {
    for (auto* parent = control.parentWidget(); parent; parent = parent->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(parent))
            scroll->ensureWidgetVisible(&control, scrollMargin, scrollMargin);
}

} // namespace

bool hasKeyboardFocus(const QWidget& widget) {
    return widget.hasFocus() && widget.window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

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

void setShowsOwnFocus(QWidget& control) {
    control.setProperty(ownFocusProperty, true);
}

bool showsOwnFocus(const QWidget& control) {
    return control.property(ownFocusProperty).toBool() ||
           qobject_cast<const QLineEdit*>(&control) || qobject_cast<const QMenuBar*>(&control) ||
           qobject_cast<const QAbstractScrollArea*>(&control);
}

FocusRings::FocusRings(QObject* parent)
    : QObject(parent) {
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* focused) { follow(focused); });
}

FocusRings::~FocusRings() {
    delete frame_;
}

QWidget* FocusRings::ringedControl() const {
    return frame_ && frame_->isVisible() ? frame_->widget() : nullptr;
}

void FocusRings::follow(QWidget* focused) {
    const bool keyboard = focused && !focused->isWindow() &&
                          focused->window()->testAttribute(Qt::WA_KeyboardFocusChange);
    if (keyboard)
        scrollIntoView(*focused);
    if (!keyboard || showsOwnFocus(*focused)) {
        if (frame_)
            frame_->setWidget(nullptr);
        return;
    }
    // The frame lives in the window of the control it rings and goes with it.
    if (!frame_)
        frame_ = new QFocusFrame(focused->window());
    frame_->setWidget(focused);
}

bool FocusRings::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonPress || !watched->isWidgetType())
        return false;
    auto* window = static_cast<QWidget*>(watched)->window();
    if (!window->testAttribute(Qt::WA_KeyboardFocusChange))
        return false;
    window->setAttribute(Qt::WA_KeyboardFocusChange, false);
    follow(QApplication::focusWidget());
    // Controls that draw their own focus look again.
    if (auto* focused = QApplication::focusWidget())
        focused->update();
    return false;
}

} // namespace wynfold::ui
