// The analytics client's two JSON forms: the queue file it keeps between uploads, and the batch
// it posts to the ingest service.
#pragma once

#include "WynfoldCore/Analytics/AnalyticsClientEvent.h"
#include "WynfoldCore/Foundation/UUID.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wynfold {

struct AnalyticsWireFormat {
    // The queue file: {"events": [{"name", "properties", "time" (seconds since 2001)}]}.
    static nlohmann::json encodeQueue(const std::vector<AnalyticsClientEvent>& events);
    // None for a text that is not a queue file; the client then starts an empty queue.
    static std::optional<std::vector<AnalyticsClientEvent>> decodeQueue(std::string_view text);

    // One upload: {"token", "installation", "events": [{"event", "time" (ISO 8601, UTC),
    // "properties"}]}. The installation id is a random value of the client's own, never
    // anything about the user.
    static nlohmann::json encodeBatch(std::string_view projectToken, const UUID& installation,
                                      const std::vector<AnalyticsClientEvent>& events);

    // The installation file: {"installation": "<UUID>"}.
    static nlohmann::json encodeInstallation(const UUID& installation);
    static std::optional<UUID> decodeInstallation(std::string_view text);
};

} // namespace wynfold
