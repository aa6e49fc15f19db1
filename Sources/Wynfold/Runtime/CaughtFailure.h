// A caught failure kept as a value. A coroutine cannot await inside a handler, so work that must
// follow a failure (a roll-back, a report) runs after the handler and branches on this value:
// whether the failure was a stop, the engine's error when it was one, and the user's sentence.
#pragma once

#include "WynfoldCore/Engine/WynfoldError.h"

#include <exception>
#include <optional>
#include <string>

namespace wynfold {

class CaughtFailure {
public:
    // The exception being handled; call only inside a handler.
    static CaughtFailure current();

    // The work was stopped (`CancellationError`).
    bool isCancellation() const { return cancellation_; }
    // The engine's error, when the failure was one.
    const std::optional<WynfoldError>& error() const { return error_; }
    // The failure's own sentence; `fallback` for a failure that carries none.
    std::string description(const std::string& fallback) const;
    // Throws the failure again as it was thrown, for work that reports it only after cleaning up.
    [[noreturn]] void raise() const { std::rethrow_exception(exception_); }

private:
    std::exception_ptr exception_;
    bool cancellation_ = false;
    std::optional<WynfoldError> error_;
    std::optional<std::string> message_; // what any other standard exception said
};

} // namespace wynfold
