// Runs a coroutine to its end on the virtual clock and keeps what it returned or threw.
#pragma once

#include "Platform/Time/VirtualClock.h"
#include "Wynfold/Runtime/Cancellation.h"
#include "WynfoldCore/Engine/WynfoldError.h"

#include <exception>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <string>
#include <type_traits>
#include <variant>

namespace wynfold::testing {

template <class T> struct TaskOutcome {
    using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
    bool finished = false;
    std::optional<Value> value;
    std::exception_ptr error;

    // Rethrows what the task threw, so that a test can ask for its kind.
    void rethrow() const {
        if (error)
            std::rethrow_exception(error);
    }
};

template <class T>
QCoro::Task<void> collect(QCoro::Task<T> task, std::shared_ptr<TaskOutcome<T>> outcome) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
            outcome->value.emplace();
        } else {
            outcome->value = co_await task;
        }
    } catch (...) {
        outcome->error = std::current_exception();
    }
    outcome->finished = true;
}

// Starts the task; the outcome fills in when it ends.
template <class T> std::shared_ptr<TaskOutcome<T>> start(QCoro::Task<T> task) {
    auto outcome = std::make_shared<TaskOutcome<T>>();
    collect(std::move(task), outcome);
    return outcome;
}

// Starts the task and fires the clock's timers until it ends (or `limit` of virtual time passes).
template <class T>
TaskOutcome<T> runToEnd(platform::VirtualClock& clock, QCoro::Task<T> task,
                        platform::Duration limit = std::chrono::hours(1)) {
    auto outcome = start(std::move(task));
    clock.runUntil([&] { return outcome->finished; }, limit);
    return *outcome;
}

template <class Error, class T> bool threw(const TaskOutcome<T>& outcome) {
    try {
        outcome.rethrow();
    } catch (const Error&) {
        return true;
    } catch (...) {
    }
    return false;
}

// The sentence of the WynfoldError the task threw; "" when it threw nothing, "cancelled" when it
// was stopped, "another error" for anything else.
template <class T> std::string errorText(const TaskOutcome<T>& outcome) {
    try {
        outcome.rethrow();
    } catch (const WynfoldError& error) {
        return error.description();
    } catch (const CancellationError&) {
        return "cancelled";
    } catch (...) {
        return "another error";
    }
    return "";
}

} // namespace wynfold::testing
