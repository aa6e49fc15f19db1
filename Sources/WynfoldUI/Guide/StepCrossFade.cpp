/*
 * Paints a stored picture over its parent page at an opacity that an animation runs from 1 down to
 * 0, repainting at each new value. start() takes the picture, and finish() drops it again, both
 * when the animation ends by itself and when a caller cuts it short.
 */
#include "WynfoldUI/Guide/StepCrossFade.h"

#include <QEasingCurve>
#include <QPainter>
#include <QVariantAnimation>

namespace wynfold::ui {
namespace {

// The common ease-in-out: slow at both ends.
QEasingCurve easeInOut() {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}

} // namespace

StepCrossFade::StepCrossFade(QWidget& page)
    : QWidget(&page)
    , animation_(new QVariantAnimation(this)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    animation_->setDuration(milliseconds);
    animation_->setEasingCurve(easeInOut());
    animation_->setStartValue(1.0);
    animation_->setEndValue(0.0);
    connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        opacity_ = value.toDouble();
        update();
    });
    connect(animation_, &QVariantAnimation::finished, this, [this] { finish(); });
}

void StepCrossFade::start(QPixmap before) {
    before_ = std::move(before);
    opacity_ = 1;
    // No layout manages this widget, so it takes the page's present size here.
    setGeometry(parentWidget()->rect());
    raise();
    show();
    animation_->start();
}

void StepCrossFade::finish() {
    // After a natural end the animation has already stopped, and this call does nothing.
    animation_->stop();
    hide();
    before_ = QPixmap();
}

void StepCrossFade::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setOpacity(opacity_);
    painter.drawPixmap(0, 0, before_);
}

} // namespace wynfold::ui
