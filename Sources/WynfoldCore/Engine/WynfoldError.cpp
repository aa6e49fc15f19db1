/*
 * Supplies the one error with a fixed sentence and sorts the kinds into retryable and final.
 */
#include "WynfoldCore/Engine/WynfoldError.h"

namespace wynfold {

WynfoldError WynfoldError::windowGone() {
    return {Kind::windowGone, "This window closed or was replaced while the app was opening."};
}

bool WynfoldError::canRetryWindow() const {
    // Each kind is listed without a default, so compilers can warn when a new one has not been
    // sorted.
    switch (kind_) {
    case Kind::windowNotReady:
    case Kind::accessibilityNotReady:
    case Kind::staleAccessibilityReference:
        return true;
    case Kind::message:
    case Kind::fixedSize:
    case Kind::orderedOut:
    case Kind::windowGone:
        return false;
    }
    return false;
}

} // namespace wynfold
