/*
 * Sorts the exception being handled by type and picks the sentence that describes it.
 */
#include "Wynfold/Runtime/CaughtFailure.h"

#include "Wynfold/Runtime/Cancellation.h"

namespace wynfold {

CaughtFailure CaughtFailure::current() {
    CaughtFailure failure;
    failure.exception_ = std::current_exception();
    try {
        // Thrown again only so the handlers below can tell its type; with no exception in flight
        // this would terminate the process.
        throw;
    } catch (const CancellationError& stop) {
        // Caught ahead of `std::exception`, its base, which would otherwise hide the stop.
        failure.cancellation_ = true;
        failure.message_ = stop.what();
    } catch (const WynfoldError& error) {
        failure.error_ = error;
    } catch (const std::exception& other) {
        failure.message_ = other.what();
    } catch (...) {
        // Nothing to read from it: the caller's fallback sentence stands for it.
    }
    return failure;
}

std::string CaughtFailure::description(const std::string& fallback) const {
    if (error_)
        return error_->description();
    if (message_)
        return *message_;
    return fallback;
}

} // namespace wynfold
