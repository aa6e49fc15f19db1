// The last check every event passes inside the analytics client before it is uploaded: only our
// own events, only with consent at that moment, and only in the shape the catalogue allows.
#pragma once

#include "WynfoldCore/Analytics/AnalyticsClientEvent.h"
#include "WynfoldCore/Storage/UserDefaults.h"

#include <optional>

namespace wynfold {

// None (drop) without consent or for a name outside the event catalogue; otherwise the event
// with its properties rebuilt by `uploadProperties`, keeping a country only when its code is
// valid (its name taken afresh from the code).
std::optional<AnalyticsClientEvent> beforeSend(const UserDefaults& defaults,
                                               AnalyticsClientEvent event);

} // namespace wynfold
