#include "Wynfold/Runtime/QtMonotonicClock.h"

#include <QObject>
#include <QTimerEvent>
#include <map>

namespace wynfold {

// Every timer of the clock is a Qt timer of this one object: a timer costs an entry in the event
// dispatcher and nothing else, where a QTimer each was an object made, connected and deleted
// later, and that deletion an event of its own, for every step of an animation.
class QtMonotonicClock::TimerHost final : public QObject {
public:
    TimerID schedule(std::chrono::milliseconds delay, std::function<void()> action) {
        const TimerID id = nextID_++;
        // Qt hands the number of a timer that ended to the next one, so the clock's own ids are
        // never Qt's: cancelling a timer that fired must not stop a newer one.
        const int qtTimer = startTimer(delay, Qt::PreciseTimer);
        if (qtTimer == 0)
            return id; // no event loop on this thread: Qt has said so, and nothing will fire
        actions_.emplace(qtTimer, Pending{id, std::move(action)});
        qtTimers_.emplace(id, qtTimer);
        return id;
    }

    void cancel(TimerID id) {
        const auto found = qtTimers_.find(id);
        if (found == qtTimers_.end())
            return;
        killTimer(found->second);
        actions_.erase(found->second);
        qtTimers_.erase(found);
    }

protected:
    void timerEvent(QTimerEvent* event) override {
        const auto found = actions_.find(event->timerId());
        if (found == actions_.end())
            return;
        killTimer(found->first);
        // The timer is gone before its action runs, which may schedule and cancel others.
        const auto action = std::move(found->second.action);
        qtTimers_.erase(found->second.id);
        actions_.erase(found);
        action();
    }

private:
    struct Pending {
        TimerID id;
        std::function<void()> action;
    };

    TimerID nextID_ = 1;
    std::map<int, Pending> actions_;  // by Qt's timer id
    std::map<TimerID, int> qtTimers_; // Qt's timer id of each of the clock's timers
};

QtMonotonicClock::QtMonotonicClock()
    : origin_(std::chrono::steady_clock::now())
    , timers_(std::make_unique<TimerHost>()) {}

QtMonotonicClock::~QtMonotonicClock() = default;

platform::Instant QtMonotonicClock::now() const {
    return platform::Instant{
        std::chrono::duration_cast<platform::Duration>(std::chrono::steady_clock::now() - origin_)};
}

platform::MonotonicClock::TimerID QtMonotonicClock::schedule(platform::Instant deadline,
                                                             std::function<void()> action) {
    const auto remaining = std::chrono::ceil<std::chrono::milliseconds>(deadline - now());
    return timers_->schedule(std::max(remaining, std::chrono::milliseconds(0)), std::move(action));
}

void QtMonotonicClock::cancelTimer(TimerID timer) {
    timers_->cancel(timer);
}

} // namespace wynfold
