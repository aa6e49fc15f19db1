#include "Wynfold/Runtime/QtMonotonicClock.h"

#include <QTimer>

namespace wynfold {

QtMonotonicClock::QtMonotonicClock()
    : origin_(std::chrono::steady_clock::now()) {}

QtMonotonicClock::~QtMonotonicClock() {
    for (auto& [id, timer] : timers_)
        delete timer;
}

platform::Instant QtMonotonicClock::now() const {
    return platform::Instant{
        std::chrono::duration_cast<platform::Duration>(std::chrono::steady_clock::now() - origin_)};
}

platform::MonotonicClock::TimerID QtMonotonicClock::schedule(platform::Instant deadline,
                                                             std::function<void()> action) {
    const TimerID id = nextID_++;
    const auto remaining = std::chrono::ceil<std::chrono::milliseconds>(deadline - now());
    auto* timer = new QTimer(&context_);
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer, &QTimer::timeout, &context_, [this, id, action = std::move(action)] {
        if (auto found = timers_.find(id); found != timers_.end()) {
            found->second->deleteLater();
            timers_.erase(found);
        }
        action();
    });
    timers_.emplace(id, timer);
    timer->start(static_cast<int>(std::max<std::int64_t>(0, remaining.count())));
    return id;
}

void QtMonotonicClock::cancelTimer(TimerID timer) {
    if (auto found = timers_.find(timer); found != timers_.end()) {
        delete found->second;
        timers_.erase(found);
    }
}

} // namespace wynfold
