// Cooperative cancellation: waiting work takes a std::stop_token and checks it before every poll
// step; a cancelled step ends with CancellationError, which the model treats as "stopped".
#pragma once

#include <exception>
#include <stop_token>

namespace wynfold {

struct CancellationError : std::exception {
    const char* what() const noexcept override { return "The operation was cancelled."; }
};

inline void checkCancellation(const std::stop_token& token) {
    if (token.stop_requested())
        throw CancellationError();
}

} // namespace wynfold
