// Work that must run to its end even when its caller is cancelled: confirming that a Desktop was
// added or removed, closing an overview the app opened, returning to the user's Desktop. The work
// gets a token that is never cancelled; the caller awaits its answer as usual.
#pragma once

#include "Wynfold/Runtime/CaughtFailure.h"

#include <optional>
#include <qcoro/qcorotask.h>
#include <stop_token>
#include <type_traits>

namespace wynfold {

// `work` takes a std::stop_token and returns a QCoro::Task. It is kept alive, captures and all,
// until it finishes, whatever happens to the caller.
template <class Work> auto runShielded(Work work) -> std::invoke_result_t<Work, std::stop_token> {
    using Result = typename std::invoke_result_t<Work, std::stop_token>::value_type;
    if constexpr (std::is_void_v<Result>)
        co_await work(std::stop_token{});
    else
        co_return co_await work(std::stop_token{});
}

// Runs `work` (which answers nothing) as `runShielded` does and answers how it failed, absent
// when it succeeded: for work whose failure is reported rather than passed on.
template <class Work> QCoro::Task<std::optional<CaughtFailure>> runShieldedCatching(Work work) {
    std::optional<CaughtFailure> failure;
    try {
        auto running = runShielded(std::move(work));
        co_await std::move(running);
    } catch (...) {
        failure = CaughtFailure::current();
    }
    co_return failure;
}

} // namespace wynfold
