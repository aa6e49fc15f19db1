/*
 * Combines a test of the surface's present state with a minimum age. Nothing is stored here, so
 * the caller must measure how long the state has lasted.
 */
#include "WynfoldCore/Engine/ChromeWindowSurfacePolicy.h"

namespace wynfold {

bool ChromeWindowSurfacePolicy::looksHidden(const Observation& observation) {
    return !observation.hasNativeWindow && observation.windowListAvailable &&
           !observation.isOnScreen && observation.isOnActiveDesktop &&
           observation.hasNativeWindowOnSameDesktop;
}

bool ChromeWindowSurfacePolicy::isHiddenHelper(const Observation& observation, double observedFor) {
    // A hidden surface fails at 1.9 seconds and passes at 2.0.
    return looksHidden(observation) && observedFor >= helperAge;
}

} // namespace wynfold
