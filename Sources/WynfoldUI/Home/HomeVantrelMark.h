// The decorative mark beside the active setup: a small window card inside a tilted ellipse,
// with an accent dot that travels the ellipse once every 40 seconds. It moves on a 50 ms timer
// of the app's clock only while it is on screen (shown, its window not minimised), its window is
// active and the desktop does not ask for less motion; otherwise it stands still and costs
// nothing. A step repaints only around the dot, where it was and where it is, since the rest of
// the picture stands still. Decoration only: it takes no clicks.
#pragma once

#include "Platform/Time/MonotonicClock.h"
#include "WynfoldUI/Kit/OnScreenWatch.h"

#include <QWidget>
#include <optional>

namespace wynfold::ui {

class HomeVantrelMark final : public QWidget {
    Q_OBJECT

public:
    static constexpr platform::Duration frameInterval = std::chrono::milliseconds(50);

    explicit HomeVantrelMark(platform::MonotonicClock& clock, QWidget* parent = nullptr);
    ~HomeVantrelMark() override;

    // With reduced motion the dot rests at one place and the timer stops.
    void setReduceMotion(bool reduceMotion);
    // Whether the timer runs.
    bool isMoving() const { return timer_.has_value(); }
    // The dot's angle as last drawn, in radians.
    double angle() const { return angle_; }
    // What the dot covers at `angle`, with the edge its antialiasing touches.
    QRect dotBounds(double angle) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Starts or stops the timer as the conditions now say.
    void reconsider();
    void tick();
    void stop();

    platform::MonotonicClock& clock_;
    OnScreenWatch onScreen_;
    bool reduceMotion_ = false;
    std::optional<platform::MonotonicClock::TimerID> timer_;
    double angle_;
};

} // namespace wynfold::ui
