// The site's answer gives a country only when it is a 200 for the lookup address itself with a
// valid code in the country header.
#include "WynfoldCore/Analytics/AnalyticsCountryLookup.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

// Checks how the lookup address is formed and which responses yield a country. The responses are
// hand-built values, so the checks need no network. This one address is the result expected from
// `requestURL`, the address in most of the responses and the address passed to `country` for
// comparison.
constexpr const char* lookupURL = "https://example.org/analytics-country.json";

TEST(AnalyticsCountryLookup, TheAddressIsTheLookupPathOnTheSite) {
    // Both spellings of the site give the same text, so a trailing slash on the site must not lead
    // to a double slash in the address.
    EXPECT_EQ(AnalyticsCountryLookup::requestURL("https://example.org"), lookupURL);
    EXPECT_EQ(AnalyticsCountryLookup::requestURL("https://example.org/"), lookupURL);
}

TEST(AnalyticsCountryLookup, OnlyAnOkAnswerForTheLookupAddressWithAValidCodeGivesACountry) {
    using Headers = std::vector<std::pair<std::string, std::string>>;
    // `response` is filled by position: the address that answered, the status, then the headers.
    // An empty status stands for an answer that was not HTTP.
    struct Case {
        const char* what;
        CountryLookupResponse response;
        std::optional<std::string> country;
    };
    // The status and address rows carry a valid DE header, so only the status or the address can
    // be the reason for refusal. 204 is refused too, although it is a success status.
    const Case cases[] = {
        {"DE", {lookupURL, 200, Headers{{"X-Wynfold-Country", "DE"}}}, "Germany"},
        {"header name in another case",
         {lookupURL, 200, Headers{{"x-wynfold-country", "FR"}}},
         "France"},
        {"de", {lookupURL, 200, Headers{{"X-Wynfold-Country", "de"}}}, std::nullopt},
        {"DEU", {lookupURL, 200, Headers{{"X-Wynfold-Country", "DEU"}}}, std::nullopt},
        {"leading space", {lookupURL, 200, Headers{{"X-Wynfold-Country", " DE"}}}, std::nullopt},
        {"EU", {lookupURL, 200, Headers{{"X-Wynfold-Country", "EU"}}}, std::nullopt},
        {"XX", {lookupURL, 200, Headers{{"X-Wynfold-Country", "XX"}}}, std::nullopt},
        {"no header", {lookupURL, 200, Headers{{"Content-Type", "text/plain"}}}, std::nullopt},
        {"204", {lookupURL, 204, Headers{{"X-Wynfold-Country", "DE"}}}, std::nullopt},
        {"301", {lookupURL, 301, Headers{{"X-Wynfold-Country", "DE"}}}, std::nullopt},
        {"304", {lookupURL, 304, Headers{{"X-Wynfold-Country", "DE"}}}, std::nullopt},
        {"not HTTP", {lookupURL, std::nullopt, Headers{{"X-Wynfold-Country", "DE"}}}, std::nullopt},
        {"redirected elsewhere",
         {"https://example.org/elsewhere", 200, Headers{{"X-Wynfold-Country", "DE"}}},
         std::nullopt},
    };
    for (const auto& [what, response, country] : cases) {
        const auto found = AnalyticsCountryLookup::country(response, lookupURL);
        // Comparing optional names lets one check cover both a wrong country and a country where
        // none is expected.
        EXPECT_EQ(found ? std::optional(found->name()) : std::nullopt, country) << what;
    }
}

} // namespace
} // namespace wynfold
