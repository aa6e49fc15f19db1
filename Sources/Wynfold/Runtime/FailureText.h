// What a caught failure means to the user: whether it was a stop, and the sentence to show.
#pragma once

#include "Wynfold/Runtime/Cancellation.h"
#include "WynfoldCore/Engine/WynfoldError.h"

#include <exception>
#include <optional>
#include <string>

namespace wynfold {

inline bool isCancellation(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const CancellationError&) {
        return true;
    } catch (...) {
        return false;
    }
}

// The error's own sentence; `fallback` for a failure that carries none.
inline std::string failureDescription(const std::exception_ptr& error,
                                      const std::string& fallback) {
    try {
        std::rethrow_exception(error);
    } catch (const WynfoldError& failure) {
        return failure.description();
    } catch (const std::exception& failure) {
        return failure.what();
    } catch (...) {
        return fallback;
    }
}

// The error as a `WynfoldError`, when it is one.
inline std::optional<WynfoldError> wynfoldError(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const WynfoldError& failure) {
        return failure;
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace wynfold
