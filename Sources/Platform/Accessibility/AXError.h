// The result codes of Accessibility calls, with the platform's numbers.
#pragma once

#include <cstdint>

namespace wynfold::platform {

// Carries the outcome of an Accessibility call as a scoped 32-bit enumeration: zero is success and
// each other value is a distinct negative number. Being scoped, it does not turn into an integer
// by itself; code() makes that conversion.
enum class AXError : std::int32_t {
    success = 0,
    failure = -25200,
    illegalArgument = -25201,
    invalidUIElement = -25202,
    invalidUIElementObserver = -25203,
    cannotComplete = -25204,
    attributeUnsupported = -25205,
    actionUnsupported = -25206,
    notificationUnsupported = -25207,
    notImplemented = -25208,
    notificationAlreadyRegistered = -25209,
    notificationNotRegistered = -25210,
    apiDisabled = -25211,
    noValue = -25212,
    parameterizedAttributeUnsupported = -25213,
    notEnoughPrecision = -25214,
};

constexpr std::int32_t code(AXError error) {
    return static_cast<std::int32_t>(error);
}

} // namespace wynfold::platform
