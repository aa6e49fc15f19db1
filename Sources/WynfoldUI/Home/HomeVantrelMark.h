// The decorative mark beside the active setup: a small window card inside a tilted ellipse,
// with an accent dot that travels the ellipse once every 40 seconds. It moves on a timer of the
// app's clock only while it is on screen (shown, its window not minimised), its window is active
// and the desktop does not ask for less motion; otherwise it stands still and costs nothing.
//
// A step comes when the dot has moved one pixel of the screen (at most 20 a second): more would
// show nothing new. While it moves, the mark paints itself whole from one picture, what lies
// beneath it with the ellipse and the card on top, kept until the size of the mark or of what
// holds it, its place in the window, the colours or the screen change; a step then repaints
// only the square round the dot, and nothing beneath the mark is painted again for it.
// Decoration only: it takes no clicks.
#pragma once

#include "Platform/Time/MonotonicClock.h"
#include "WynfoldUI/Kit/OnScreenWatch.h"

#include <QPixmap>
#include <QWidget>
#include <optional>
#include <vector>

namespace wynfold::ui {

class HomeVantrelMark final : public QWidget {
    Q_OBJECT

public:
    // The shortest and the longest time between two steps.
    static constexpr platform::Duration shortestStep = std::chrono::milliseconds(50);
    static constexpr platform::Duration longestStep = std::chrono::seconds(1);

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
    // How long the dot at `angle` takes to move one pixel of the screen: the time from a step
    // to the next.
    platform::Duration stepAfter(double angle) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // What the kept picture was made for: when any of it changes, what lies beneath may look
    // otherwise.
    struct PictureKey {
        double ratio = 0;
        qint64 colours = 0;
        QPoint inWindow;
        std::vector<QSize> sizes; // of the mark and of each widget that holds it
        bool operator==(const PictureKey&) const = default;
    };

    // Starts or stops the timer as the conditions now say.
    void reconsider();
    void tick();
    void stop();
    platform::Duration stepAfter(double angle, double ratio) const;
    PictureKey pictureKey() const;
    // Makes the picture again when it would differ; true when it did.
    bool keepPictureCurrent();
    void paintBeneath(QPainter& painter);
    void paintStill(QPainter& painter) const;

    platform::MonotonicClock& clock_;
    OnScreenWatch onScreen_;
    bool reduceMotion_ = false;
    std::optional<platform::MonotonicClock::TimerID> timer_;
    double angle_;
    QPixmap picture_;
    PictureKey pictureKey_;
    QRect step_; // the square the last step repaints
};

} // namespace wynfold::ui
