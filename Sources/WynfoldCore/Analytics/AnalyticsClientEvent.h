// One event as the analytics client holds it between capture and upload.
#pragma once

#include "WynfoldCore/Foundation/Date.h"

#include <nlohmann/json.hpp>
#include <string>

namespace wynfold {

struct AnalyticsClientEvent {
    std::string name;          // the event's raw value, e.g. "wynfold_setup_saved"
    nlohmann::json properties; // a JSON object from property name to value
    Date timestamp;            // when the event was accepted, not when it is sent

    bool operator==(const AnalyticsClientEvent&) const = default;
};

} // namespace wynfold
