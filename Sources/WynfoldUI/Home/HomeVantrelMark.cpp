#include "WynfoldUI/Home/HomeVantrelMark.h"

#include "WynfoldUI/Home/HomeMarkGeometry.h"
#include "WynfoldUI/Home/HomeStyle.h"
#include "WynfoldUI/Kit/WynfoldTheme.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <numbers>

namespace wynfold::ui {
namespace {

constexpr double dotRadius = 3.5;

QPointF qt(HomeMarkGeometry::Point point) {
    return {point.x, point.y};
}

} // namespace

HomeVantrelMark::HomeVantrelMark(platform::MonotonicClock& clock, QWidget* parent)
    : QWidget(parent)
    , clock_(clock)
    , onScreen_(*this, [this] { reconsider(); })
    , angle_(HomeMarkGeometry::angle(clock.date(), false)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

HomeVantrelMark::~HomeVantrelMark() {
    stop();
}

void HomeVantrelMark::setReduceMotion(bool reduceMotion) {
    if (reduceMotion == reduceMotion_)
        return;
    reduceMotion_ = reduceMotion;
    angle_ = HomeMarkGeometry::angle(clock_.date(), reduceMotion_);
    update();
    reconsider();
}

void HomeVantrelMark::reconsider() {
    const bool moves = !reduceMotion_ && onScreen_.isOnScreen() && isActiveWindow();
    if (!moves) {
        stop();
        return;
    }
    if (timer_)
        return;
    // Back in motion, the dot jumps to where the time says.
    tick();
}

void HomeVantrelMark::tick() {
    const double before = angle_;
    angle_ = HomeMarkGeometry::angle(clock_.date(), reduceMotion_);
    update(QRegion(dotBounds(before)) + dotBounds(angle_));
    timer_ = clock_.schedule(clock_.now() + frameInterval, [this] {
        timer_.reset();
        tick();
    });
}

void HomeVantrelMark::stop() {
    if (timer_)
        clock_.cancelTimer(*timer_);
    timer_.reset();
}

QRect HomeVantrelMark::dotBounds(double angle) const {
    const HomeMarkGeometry geometry{.width = static_cast<double>(width()),
                                    .height = static_cast<double>(height())};
    const auto dot = geometry.point(angle);
    return QRectF(dot.x - dotRadius, dot.y - dotRadius, 2 * dotRadius, 2 * dotRadius)
        .toAlignedRect()
        .adjusted(-1, -1, 1, 1);
}

void HomeVantrelMark::paintEvent(QPaintEvent*) {
    const auto theme = WynfoldTheme::of(palette());
    const HomeMarkGeometry geometry{.width = static_cast<double>(width()),
                                    .height = static_cast<double>(height())};
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    QPainterPath ellipse(qt(geometry.point(0)));
    for (int step = 1; step <= 100; ++step)
        ellipse.lineTo(qt(geometry.point(2 * std::numbers::pi * step / 100)));
    // A drawing in the accent colour alone, its parts faint or strong by how much they weigh.
    painter.setOpacity(0.26);
    painter.setPen(QPen(theme.accent, 1.2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(ellipse);

    const auto box = geometry.card();
    const QRectF card(box.x, box.y, box.width, box.height);
    // The card hides the orbit behind it.
    painter.setOpacity(1);
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.surface);
    painter.drawRoundedRect(card, 9, 9);
    painter.setOpacity(0.8);
    painter.setPen(QPen(theme.accent, 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(card, 9, 9);
    painter.setOpacity(0.25);
    painter.setPen(QPen(theme.accent, 1));
    painter.drawLine(QPointF(card.left() + 1, card.top() + 12),
                     QPointF(card.right() - 1, card.top() + 12));
    painter.setOpacity(0.55);
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.accent);
    for (const double offset : {8.0, 14.0, 20.0})
        painter.drawEllipse(QRectF(card.left() + offset, card.top() + 5, 2.5, 2.5));

    const auto dot = geometry.point(angle_);
    painter.setOpacity(1);
    painter.setBrush(theme.accent);
    painter.drawEllipse(QRectF(dot.x - dotRadius, dot.y - dotRadius, 2 * dotRadius, 2 * dotRadius));
}

} // namespace wynfold::ui
