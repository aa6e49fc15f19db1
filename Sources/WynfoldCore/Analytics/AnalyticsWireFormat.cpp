/*
 * Converts queued events and the installation id to JSON and back. Both decoders go through parse,
 * which insists on an object at the root, and check a member's type before reading it, so text of
 * the wrong shape gives no value instead of a JSON type exception. The queue keeps times as plain
 * numbers that can be read back exactly as dates, while the batch writes them as text for the
 * service.
 */
#include "WynfoldCore/Analytics/AnalyticsWireFormat.h"

#include "WynfoldCore/Foundation/ISO8601.h"
#include "WynfoldCore/Storage/StrictJSON.h"

namespace wynfold {
namespace {

using nlohmann::json;

std::optional<json> parse(std::string_view text) {
    auto parsed = parseStrictJSON(text);
    // Valid JSON with an array or a bare number at the root is refused as well, so callers can
    // look members up by key.
    if (!parsed || !parsed->is_object())
        return std::nullopt;
    return std::move(parsed).value();
}

std::optional<AnalyticsClientEvent> decodeEvent(const json& stored) {
    if (!stored.is_object())
        return std::nullopt;
    const auto name = stored.find("name");
    const auto properties = stored.find("properties");
    const auto time = stored.find("time");
    // All three members are required, while extra ones are ignored. is_number accepts whole
    // numbers too, so a time of 5 is read as 5.0.
    if (name == stored.end() || !name->is_string() || properties == stored.end() ||
        !properties->is_object() || time == stored.end() || !time->is_number())
        return std::nullopt;
    return AnalyticsClientEvent{.name = name->get<std::string>(),
                                .properties = *properties,
                                .timestamp = Date{time->get<double>()}};
}

} // namespace

json AnalyticsWireFormat::encodeQueue(const std::vector<AnalyticsClientEvent>& events) {
    // Starts as an array, not a default null, so that an empty queue is written as [] and
    // decodeQueue accepts it again.
    json stored = json::array();
    for (const auto& event : events)
        stored.push_back({{"name", event.name},
                          {"properties", event.properties},
                          {"time", event.timestamp.secondsSinceReferenceDate}});
    return json{{"events", std::move(stored)}};
}

std::optional<std::vector<AnalyticsClientEvent>>
AnalyticsWireFormat::decodeQueue(std::string_view text) {
    const auto root = parse(text);
    if (!root)
        return std::nullopt;
    const auto events = root->find("events");
    if (events == root->end() || !events->is_array())
        return std::nullopt;
    std::vector<AnalyticsClientEvent> decoded;
    // One bad event rejects the whole text: if the second of three lacks "time", the first is
    // dropped too. An empty array is a valid queue and gives an empty vector, not none.
    for (const auto& stored : *events) {
        auto event = decodeEvent(stored);
        if (!event)
            return std::nullopt;
        decoded.push_back(std::move(*event));
    }
    return decoded;
}

// The name goes under "event" here but under "name" in the queue file, so decodeQueue refuses a
// batch that has events in it.
json AnalyticsWireFormat::encodeBatch(std::string_view projectToken, const UUID& installation,
                                      const std::vector<AnalyticsClientEvent>& events) {
    json sent = json::array();
    for (const auto& event : events)
        sent.push_back({{"event", event.name},
                        {"time", iso8601UTC(event.timestamp)},
                        {"properties", event.properties}});
    return json{{"token", projectToken},
                {"installation", installation.uuidString()},
                {"events", std::move(sent)}};
}

json AnalyticsWireFormat::encodeInstallation(const UUID& installation) {
    return json{{"installation", installation.uuidString()}};
}

std::optional<UUID> AnalyticsWireFormat::decodeInstallation(std::string_view text) {
    const auto root = parse(text);
    if (!root)
        return std::nullopt;
    const auto installation = root->find("installation");
    if (installation == root->end() || !installation->is_string())
        return std::nullopt;
    // Being a string is not enough: the text must also get through UUID::parse.
    return UUID::parse(installation->get<std::string>());
}

} // namespace wynfold
