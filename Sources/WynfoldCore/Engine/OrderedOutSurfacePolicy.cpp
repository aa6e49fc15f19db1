/*
 * Both answers are plain tests of the facts passed in, with no state kept between calls.
 */
#include "WynfoldCore/Engine/OrderedOutSurfacePolicy.h"

namespace wynfold {

bool OrderedOutSurfacePolicy::isOrderedOut(const Observation& observation) {
    // Comparing with false keeps an unknown state out: an absent value is not equal to false,
    // whereas negating the optional would treat it as hidden.
    return !observation.isListedByApp && observation.windowListAvailable &&
           observation.isOrderedIn == false && observation.isOnActiveDesktop &&
           !observation.appIsHidden && observation.appFinishedLaunching;
}

bool OrderedOutSurfacePolicy::acceptsRemoteWindow(const RemoteWindow& window) {
    return window.isOrderedIn || !window.isStandard || window.isMinimized;
}

} // namespace wynfold
