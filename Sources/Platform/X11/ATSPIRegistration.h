// Whether an app that has not registered on the accessibility bus ever will. Apps read the
// session's accessibility setting once, when they start: one that started before the backend
// turned it on keeps its element tree to itself until it is restarted. Its controls (a browser's
// profile button among them) cannot be read until then, which is not the same as "not yet". One
// that started after is only slow to register, however long that takes on a busy machine.
#pragma once

#include "WynfoldCore/Foundation/Date.h"

#include <optional>

namespace wynfold::platform::x11::atspiRegistration {

// A process's start time is known to the second only (the boot time /proc gives is whole
// seconds), so a start this close to the moment accessibility came on may lie on either side.
inline constexpr double startUncertainty = 1.0; // seconds
// An app that read the setting registers within moments of its start: one whose start may lie
// on either side of that moment, or whose start cannot be set against it, and that has not
// registered after this long, saw the setting off.
inline constexpr double registrationGrace = 10.0; // seconds

// Whether an unregistered process that started at `processStarted` (absent: unknown) will stay
// unregistered, given when the backend turned the session's accessibility on (absent: it did
// not, and the setting may have been on all along) and the wall clock's `now`. An interval that
// comes out negative (a clock set back) counts as long past.
bool staysUnregistered(std::optional<Date> processStarted, std::optional<Date> accessibilityEnabled,
                       Date now);

} // namespace wynfold::platform::x11::atspiRegistration
