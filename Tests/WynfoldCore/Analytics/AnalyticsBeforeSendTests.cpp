// Inside the client, right before upload: only our own events, only with consent at that moment,
// in the catalogue's shape, with a country only when its code is valid.
#include "WynfoldCore/Analytics/AnalyticsBeforeSend.h"
#include "WynfoldCore/Analytics/AnalyticsCommonProperties.h"
#include "WynfoldCore/Analytics/AnalyticsPreferences.h"
#include "WynfoldCore/Analytics/AnalyticsWireFormat.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

using nlohmann::json;

// The write is checked here because an unstored consent would make beforeSend drop every event,
// and the tests that expect a drop would then pass for the wrong reason.
UserDefaults consenting(bool consent) {
    auto defaults = UserDefaults::inMemory("app.wynfold");
    EXPECT_TRUE(AnalyticsPreferences::setEnabled(consent, defaults));
    return defaults;
}

// The timestamp is fixed, so a test can compare it after beforeSend or a trip through the queue
// text.
AnalyticsClientEvent event(std::string name, json properties) {
    return {.name = std::move(name), .properties = std::move(properties), .timestamp = Date{10}};
}

TEST(AnalyticsBeforeSend, DropsWhatIsNotOursAndEverythingWithoutConsent) {
    const auto yes = consenting(true);
    // Consent is given and the properties are empty, so only the name can cause the drop.
    // "wynfold_SETUP_saved" has the prefix but the wrong case, and "setup_saved" lacks the prefix.
    for (const char* name :
         {"$screen", "Application Opened", "wynfold_SETUP_saved", "setup_saved", ""})
        EXPECT_EQ(beforeSend(yes, event(name, json::object())), std::nullopt) << name;
    EXPECT_TRUE(beforeSend(yes, event("wynfold_setup_saved", json::object())));
    // Same event as the one just accepted, with only the consent changed: beforeSend reads it from
    // the defaults it is handed at the call, not from the event.
    EXPECT_EQ(beforeSend(consenting(false), event("wynfold_setup_saved", json::object())),
              std::nullopt)
        << "consent withdrawn after the capture";
}

TEST(AnalyticsBeforeSend, RebuildsThePropertiesAndKeepsOnlyAValidCountry) {
    const auto yes = consenting(true);
    // One property to keep, two to drop, and a valid country code paired with a wrong name.
    const auto sent =
        beforeSend(yes, event("wynfold_setup_saved", {{"window_count", 2},
                                                      {"title", "Secret plans.txt"},
                                                      {"$lib", "someone-elses"},
                                                      {"$geoip_country_code", "DE"},
                                                      {"$geoip_country_name", "Made-up name"}}));
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->timestamp, Date{10});
    // The whole object is compared, so a leftover "title" or "$lib" fails as surely as a missing
    // property. "Made-up name" comes out as "Germany" because the name follows from the code "DE",
    // and both are repeated under "$set".
    EXPECT_EQ(sent->properties, (json{{"window_count", 2},
                                      {"$geoip_disable", true},
                                      {"$ip", "0.0.0.0"},
                                      {"$process_person_profile", true},
                                      {"$geoip_country_code", "DE"},
                                      {"$geoip_country_name", "Germany"},
                                      {"$set",
                                       {{"app", "wynfold"},
                                        {"surface", "linux"},
                                        {"environment", "production"},
                                        {"$geoip_country_code", "DE"},
                                        {"$geoip_country_name", "Germany"}}}}));

    // A code in the wrong case costs the event its country, not its upload.
    const auto lowerCase =
        beforeSend(yes, event("wynfold_setup_saved", {{"$geoip_country_code", "de"}}));
    ASSERT_TRUE(lowerCase);
    EXPECT_FALSE(lowerCase->properties.contains("$geoip_country_code"));
    EXPECT_FALSE(lowerCase->properties.contains("$geoip_country_name"));
    EXPECT_FALSE(lowerCase->properties["$set"].contains("$geoip_country_code"));
}

TEST(AnalyticsCommonProperties, TheSystemVersionIsMajorAndMinorOnly) {
    // A third part is cut off, and a missing or empty minor becomes 0, as in "12" and "13.".
    // "22.04" keeps its zero, so the minor is not reduced to the number 4. Text without a leading
    // number gives "unknown".
    const std::pair<const char*, const char*> cases[] = {
        {"26.0.1", "26.0"},     {"26.1", "26.1"}, {"12", "12.0"}, {"22.04", "22.04"},
        {"rolling", "unknown"}, {"", "unknown"},  {"13.", "13.0"}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(analyticsOSVersion(text), expected) << text;
    // A default BuildInfo yields "unknown" for version and build instead of leaving the keys out.
    EXPECT_EQ(commonAnalyticsProperties(BuildInfo{}, "12.0"), (json{{"app", "wynfold"},
                                                                    {"surface", "linux"},
                                                                    {"environment", "production"},
                                                                    {"schema_version", 2},
                                                                    {"app_version", "unknown"},
                                                                    {"app_build", "unknown"},
                                                                    {"os_version", "12.0"}}));
}

TEST(AnalyticsWireFormat, TheQueueFileReadsBackAndAnythingElseIsNoQueue) {
    const std::vector<AnalyticsClientEvent> queued{
        event("wynfold_app_started", {{"setup_count", 1}}),
        event("wynfold_setup_saved", {{"window_count", 2.5}})};
    const auto text = AnalyticsWireFormat::encodeQueue(queued).dump();
    EXPECT_EQ(AnalyticsWireFormat::decodeQueue(text), queued);
    // These fail in turn as no JSON, no events object, wrongly typed fields, and a valid queue
    // followed by extra text. The result is nullopt, which stays distinct from an empty queue.
    for (const char* bad : {"", "[]", "{}", R"({"events": [{"name": 1}]})",
                            R"({"events": [{"name": "a", "properties": [], "time": 1}]})",
                            R"({"events": []} trailing)"})
        EXPECT_EQ(AnalyticsWireFormat::decodeQueue(bad), std::nullopt) << bad;
}

} // namespace
} // namespace wynfold
