// Only the thirteen events leave the machine, each with no more than its allowed properties, and
// the upload never lets the analytics service locate the sender by network address.
#include "WynfoldCore/Analytics/WynfoldAnalyticsEvent.h"

#include <gtest/gtest.h>
#include <type_traits>

namespace wynfold {
namespace {

using Event = WynfoldAnalyticsEvent;
using nlohmann::json;

// Properties can only come out of the filter.
static_assert(!std::is_constructible_v<AnalyticsProperties, json>);
static_assert(!std::is_default_constructible_v<AnalyticsProperties>);
// The upload type is closed in the same way, so raw JSON cannot be passed off as filtered
// properties. A change that adds a public constructor from JSON stops the build here.
static_assert(!std::is_constructible_v<AnalyticsUploadProperties, json>);
static_assert(!std::is_default_constructible_v<AnalyticsUploadProperties>);

// Built before `main` runs and dereferenced without a check, so it relies on DE being a known
// code.
const AnalyticsCountry germany = *AnalyticsCountry::fromCode("DE");

TEST(WynfoldAnalyticsEvent, EveryEventIsFoundByItsExactNameOnly) {
    // Round trip: turning an event into its name and back must give the same event, which also
    // fails if two events share a name.
    for (auto event : allWynfoldAnalyticsEvents)
        EXPECT_EQ(analyticsEventFromRawValue(rawValue(event)), event) << rawValue(event);
    EXPECT_EQ(rawValue(Event::restoreReviewShown), "wynfold_restore_review_shown");
    // Near misses of a real name: other letter case, no prefix, a trailing space. None of them may
    // be trimmed or folded into a match.
    for (const char* name : {"Wynfold_app_started", "wynfold_App_started", "app_started",
                             "wynfold_app_started ", "", "$pageview"})
        EXPECT_EQ(analyticsEventFromRawValue(name), std::nullopt) << name;
}

TEST(WynfoldAnalyticsEvent, FilterKeepsOnlyAllowedNamesWithTextNumberOrBooleanValues) {
    struct Case {
        const char* what;
        Event event;
        json input;
        json kept;
    };
    // The filter decides by name and by kind of value, not by meaning. `app` passes with the value
    // "other", and `setup_count` passes as true, since no particular type is required for a name.
    // `window_count` passes for `setupSaved` but is dropped for `onboardingStepViewed`, because
    // the allowlist depends on the event. 18446744073709551615 is the largest unsigned 64-bit
    // value, so it would be damaged by a detour through a signed integer or a double.
    const Case cases[] = {
        {"common names pass, names of other events and unknown names do not",
         Event::onboardingStepViewed,
         {{"step", "save"}, {"window_count", "3"}, {"app", "other"}, {"user_name", "Ann"}},
         {{"step", "save"}, {"app", "other"}}},
        {"names match with their exact case",
         Event::onboardingSaveFailed,
         {{"Reason", "empty"}, {"reason ", "empty"}, {"os_Version", "1"}},
         json::object()},
        {"lists, dictionaries and nulls are dropped; Booleans and fractions pass unchanged",
         Event::restoreCompleted,
         {{"outcome", json::array({"success"})},
          {"window_count", {{"n", 3}}},
          {"failed_count", nullptr},
          {"duration_seconds", 2.75},
          {"restored_count", -1},
          {"unchanged_count", 18446744073709551615u}},
         {{"duration_seconds", 2.75},
          {"restored_count", -1},
          {"unchanged_count", 18446744073709551615u}}},
        {"a text that looks like a number stays a text",
         Event::setupSaved,
         {{"window_count", "3"}, {"setup_count", true}},
         {{"window_count", "3"}, {"setup_count", true}}},
        {"missing properties are not made up",
         Event::appStarted,
         {{"setup_count", 2}},
         {{"setup_count", 2}}},
        {"events without an allowlist keep only common names",
         Event::permissionGranted,
         {{"step", "access"}, {"schema_version", 2}},
         {{"schema_version", 2}}},
        {"the service's own keys never pass",
         Event::restoreStarted,
         {{"$ip", "203.0.113.9"},
          {"$set", {{"email", "a@b.c"}}},
          {"$geoip_country_code", "DE"},
          {"open_closed_apps", false}},
         {{"open_closed_apps", false}}},
        {"anything but an object holds no properties", Event::appStarted,
         json::array({"setup_count", 1}), json::object()},
    };
    // Compares the full object, so a property that should have been dropped fails the row just as
    // a lost one does.
    for (const auto& c : cases)
        EXPECT_EQ(sanitized(c.event, c.input).values(), c.kept) << c.what;
}

TEST(WynfoldAnalyticsEvent, EveryAllowlistIsItsTablesAndCommonNamesAreOnNone) {
    // The sizes are fixed here, so adding a name to one of these lists means changing this number
    // as well. Ten is also how many properties `analyticsProperties` yields for a finished
    // restore.
    EXPECT_EQ(propertyNames(Event::restoreCompleted).size(), 10u);
    EXPECT_EQ(propertyNames(Event::appStarted).size(), 5u);
    for (auto event :
         {Event::onboardingCompleted, Event::permissionRequested, Event::permissionGranted})
        EXPECT_TRUE(propertyNames(event).empty()) << rawValue(event);
    for (auto event : allWynfoldAnalyticsEvents)
        for (auto name : propertyNames(event)) {
            // Common names pass for events without an allowlist too, so listing one again for an
            // event would be redundant.
            EXPECT_EQ(std::ranges::find(commonAnalyticsPropertyNames, name),
                      commonAnalyticsPropertyNames.end());
            // Keys starting with "$" are set by `uploadProperties` itself; a name like that on an
            // allowlist would let the caller's value through the filter.
            EXPECT_FALSE(name.starts_with("$"));
        }
}

TEST(WynfoldAnalyticsEvent, UploadReplacesTheServicesOwnKeysWithTheFixedOnes) {
    // Each key here is one that the upload sets itself, given with a different value.
    const json forged{{"$set", {{"app", "forged"}, {"email", "a@b.c"}}},
                      {"$ip", "203.0.113.9"},
                      {"$geoip_disable", false}};
    // `$set` is replaced and not merged, so the forged email disappears along with the forged app.
    // This event has no allowlist and the input has no common names, so only the fixed keys are
    // left.
    const json expected{
        {"$geoip_disable", true},
        {"$ip", "0.0.0.0"},
        {"$process_person_profile", true},
        {"$set", {{"app", "wynfold"}, {"surface", "linux"}, {"environment", "production"}}}};
    EXPECT_EQ(uploadProperties(Event::permissionRequested, forged, std::nullopt).values(),
              expected);
}

TEST(WynfoldAnalyticsEvent, KnownCountryGoesToTheTopLevelAndToThePersonProperties) {
    // The input claims FR while the argument says Germany. DE in the result shows that the country
    // comes from the argument alone.
    const json input{{"step", "welcome"}, {"$geoip_country_code", "FR"}};
    const auto upload = uploadProperties(Event::onboardingResumed, input, germany).values();
    EXPECT_EQ(upload["step"], "welcome");
    EXPECT_EQ(upload["$geoip_country_code"], "DE");
    EXPECT_EQ(upload["$geoip_country_name"], "Germany");
    EXPECT_EQ(upload["$set"]["$geoip_country_code"], "DE");
    EXPECT_EQ(upload["$set"]["$geoip_country_name"], "Germany");

    const auto without = uploadProperties(Event::onboardingResumed, input, std::nullopt).values();
    // Without a country the claimed FR is dropped; it does not serve as a fallback.
    EXPECT_FALSE(without.contains("$geoip_country_code"));
    EXPECT_FALSE(without.contains("$geoip_country_name"));
    // Three entries are the fixed app, surface and environment, so no country has been added to
    // the person properties.
    EXPECT_EQ(without["$set"].size(), 3u);
}

TEST(WynfoldAnalyticsEvent, UploadAppliedToItsOwnOutputChangesNothing) {
    // A mix on purpose: two names allowed for this event, one common name, and two "$" keys that
    // must not survive the first pass.
    const json input{{"outcome", "partial"},
                     {"window_count", 4},
                     {"app", "wynfold"},
                     {"$lib", "client"},
                     {"$active_feature_flags", json::array()}};
    for (const auto& country : {std::optional<AnalyticsCountry>(), std::optional(germany)}) {
        const auto once = uploadProperties(Event::restoreCompleted, input, country);
        // The second pass gets the fixed "$" keys as input, drops them in the filter and sets them
        // again to the same values. The same country has to be passed both times, because the
        // country keys are dropped and rebuilt in that way too.
        EXPECT_EQ(uploadProperties(Event::restoreCompleted, once.values(), country), once);
        EXPECT_FALSE(once.values().contains("$lib"));
    }
}

} // namespace
} // namespace wynfold
