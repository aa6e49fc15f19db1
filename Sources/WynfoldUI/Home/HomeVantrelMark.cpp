#include "WynfoldUI/Home/HomeVantrelMark.h"

#include "WynfoldUI/Home/HomeMarkGeometry.h"
#include "WynfoldUI/Home/HomeStyle.h"
#include "WynfoldUI/Kit/WynfoldTheme.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <numbers>

namespace wynfold::ui {
namespace {

constexpr double dotRadius = 3.5;

QPointF qt(HomeMarkGeometry::Point point) {
    return {point.x, point.y};
}

// The widget the mark's pixels lie on, up to its window (a dialog's parent is another window).
QWidget* holderOf(const QWidget& widget) {
    return widget.isWindow() ? nullptr : widget.parentWidget();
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
    if (timer_)
        clock_.cancelTimer(*timer_);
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
    // Only the first step makes the picture: whatever else may change it (a resize, a move, new
    // colours, another screen) repaints the mark whole, and its painting looks at it then.
    if (picture_.isNull() && keepPictureCurrent()) {
        // From now on the mark paints what lies beneath it itself.
        setAttribute(Qt::WA_OpaquePaintEvent);
        update();
    } else {
        // A step moves the dot by a pixel: one square holds where it was and where it is. It is
        // painted at once, in the timer's own pass of the event loop, rather than posted for a
        // pass of its own: what costs most in a step is Qt's waking up for it.
        step_ = dotBounds(before).united(dotBounds(angle_));
        repaint(step_);
    }
    timer_ = clock_.schedule(clock_.now() + stepAfter(angle_, pictureKey_.ratio), [this] {
        timer_.reset();
        tick();
    });
}

void HomeVantrelMark::stop() {
    if (timer_)
        clock_.cancelTimer(*timer_);
    timer_.reset();
    // Standing still, the mark is painted over what lies beneath it, as Qt paints that anew.
    if (testAttribute(Qt::WA_OpaquePaintEvent)) {
        setAttribute(Qt::WA_OpaquePaintEvent, false);
        update();
    }
    picture_ = QPixmap();
    pictureKey_ = PictureKey();
    step_ = QRect();
}

QRect HomeVantrelMark::dotBounds(double angle) const {
    const HomeMarkGeometry geometry{.width = static_cast<double>(width()),
                                    .height = static_cast<double>(height())};
    const auto dot = geometry.point(angle);
    return QRectF(dot.x - dotRadius, dot.y - dotRadius, 2 * dotRadius, 2 * dotRadius)
        .toAlignedRect()
        .adjusted(-1, -1, 1, 1);
}

platform::Duration HomeVantrelMark::stepAfter(double angle) const {
    return stepAfter(angle, devicePixelRatioF());
}

platform::Duration HomeVantrelMark::stepAfter(double angle, double ratio) const {
    const HomeMarkGeometry geometry{.width = static_cast<double>(width()),
                                    .height = static_cast<double>(height())};
    const double pixelsASecond = geometry.dotSpeed(angle) * ratio;
    if (pixelsASecond <= 0)
        return longestStep;
    const auto onePixel = std::chrono::duration_cast<platform::Duration>(
        std::chrono::duration<double>(1 / pixelsASecond));
    return std::clamp(onePixel, shortestStep, longestStep);
}

HomeVantrelMark::PictureKey HomeVantrelMark::pictureKey() const {
    PictureKey key{.ratio = devicePixelRatioF(),
                   .colours = palette().cacheKey(),
                   .inWindow = mapTo(window(), QPoint())};
    for (const QWidget* widget = this; widget; widget = holderOf(*widget))
        key.sizes.push_back(widget->size());
    return key;
}

bool HomeVantrelMark::keepPictureCurrent() {
    auto key = pictureKey();
    if (!picture_.isNull() && key == pictureKey_)
        return false;
    picture_ = QPixmap((QSizeF(size()) * key.ratio).toSize());
    picture_.setDevicePixelRatio(key.ratio);
    QPainter painter(&picture_);
    paintBeneath(painter);
    paintStill(painter);
    pictureKey_ = std::move(key);
    return true;
}

void HomeVantrelMark::paintBeneath(QPainter& painter) {
    painter.fillRect(rect(), palette().window());
    // Each widget that holds the mark paints its own part, the window first, as Qt paints
    // them; none of the mark's siblings overlaps it.
    std::vector<QWidget*> holders;
    for (QWidget* widget = holderOf(*this); widget; widget = holderOf(*widget))
        holders.push_back(widget);
    for (auto holder = holders.rbegin(); holder != holders.rend(); ++holder) {
        // The window's background is there whatever it paints; a widget inside fills its own
        // only when it asks for that.
        const auto flags = (*holder)->isWindow()
                               ? QWidget::RenderFlags(QWidget::DrawWindowBackground)
                               : QWidget::RenderFlags();
        (*holder)->render(&painter, QPoint(), QRegion(QRect(mapTo(*holder, QPoint()), size())),
                          flags);
    }
}

void HomeVantrelMark::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (testAttribute(Qt::WA_OpaquePaintEvent)) {
        // Painted for another reason than a step (moved, resized, shown again): what holds the
        // mark may have changed since the last step, so the picture is checked, and made again
        // and painted whole when it would differ.
        if (event->rect() != step_.intersected(rect()) && keepPictureCurrent())
            update();
        painter.drawPixmap(QPointF(0, 0), picture_);
    } else {
        paintStill(painter);
    }
    const HomeMarkGeometry geometry{.width = static_cast<double>(width()),
                                    .height = static_cast<double>(height())};
    const auto dot = geometry.point(angle_);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(WynfoldTheme::of(palette()).accent);
    painter.drawEllipse(QRectF(dot.x - dotRadius, dot.y - dotRadius, 2 * dotRadius, 2 * dotRadius));
}

void HomeVantrelMark::paintStill(QPainter& painter) const {
    const auto theme = WynfoldTheme::of(palette());
    const HomeMarkGeometry geometry{.width = static_cast<double>(width()),
                                    .height = static_cast<double>(height())};
    painter.save();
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
    painter.restore();
}

} // namespace wynfold::ui
