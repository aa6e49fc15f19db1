// The two things the usage queue asks of an analytics client: take an event, and stop for good.
#pragma once

#include "WynfoldCore/Foundation/Date.h"

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace wynfold {

class UsageAnalyticsClient {
public:
    virtual ~UsageAnalyticsClient() = default;

    // Hands one event over with its name, its properties (a JSON object) and the time it was
    // accepted; no user identifier and no person or group properties of any other kind.
    virtual void capture(const std::string& name, const nlohmann::json& properties,
                         Date timestamp) = 0;
    // Opts the client out, so that it captures nothing more, and then shuts it down.
    virtual void optOutAndClose() = 0;
};

} // namespace wynfold
