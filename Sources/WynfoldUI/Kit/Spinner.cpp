/*
 * Advances an angle on a timer and repaints the arc from it. The on-screen watch calls reconsider,
 * which runs the timer only while the widget can be seen.
 */
#include "WynfoldUI/Kit/Spinner.h"

#include "WynfoldUI/Kit/WynfoldTheme.h"

#include <QPainter>
#include <QTimer>

namespace wynfold::ui {

Spinner::Spinner(int size, QWidget* parent)
    : QWidget(parent)
    , timer_(new QTimer(this))
    , onScreen_(*this, [this] { reconsider(); }) {
    setFixedSize(size, size);
    setAccessibleName(QStringLiteral("In progress"));
    timer_->setInterval(50);
    connect(timer_, &QTimer::timeout, this, [this] {
        // 30 degrees every 50 ms makes a full turn in 12 ticks, about 600 ms.
        angle_ = (angle_ + 30) % 360;
        update();
    });
}

bool Spinner::isTurning() const {
    return timer_->isActive();
}

void Spinner::reconsider() {
    if (!onScreen_.isOnScreen())
        timer_->stop();
    else if (!timer_->isActive())
        timer_->start();
}

void Spinner::paintEvent(QPaintEvent*) {
    const auto theme = WynfoldTheme::of(palette());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal pen = std::max(1.5, width() / 8.0);
    const QRectF circle = QRectF(rect()).adjusted(pen, pen, -pen, -pen);
    painter.setPen(QPen(theme.line, pen));
    painter.drawEllipse(circle);
    painter.setPen(QPen(theme.secondary, pen, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arc angles in sixteenths of a degree, anticlockwise, so the negated start turns
    // the arc clockwise.
    painter.drawArc(circle, -angle_ * 16, 100 * 16);
}

} // namespace wynfold::ui
