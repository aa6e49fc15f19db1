// Which country the product's web site says the caller is in: the lookup address and the rules
// that accept or reject the site's answer. The request itself is made by the app.
#pragma once

#include "WynfoldCore/Analytics/AnalyticsCountry.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wynfold {

// What came back for a lookup request, as far as the rules need it.
struct CountryLookupResponse {
    std::string url;           // the address the answer is for
    std::optional<int> status; // the HTTP status; none when the answer was not HTTP
    std::vector<std::pair<std::string, std::string>> headers; // names as sent, values unchanged
};

struct AnalyticsCountryLookup {
    static constexpr std::string_view path = "/analytics-country.json";
    static constexpr std::string_view countryHeader = "X-Wynfold-Country";
    // For the whole exchange, from sending the request to the last byte of the answer.
    static constexpr std::chrono::milliseconds timeout{1000};

    // The lookup address on the site at `origin` ("https://example.org", no path).
    static std::string requestURL(std::string_view origin);

    // The country of a 200 answer for exactly `requestURL` that carries the country header
    // (any case) with a code `AnalyticsCountry::fromCode` accepts. An answer for another
    // address, such as the end of a redirect, is no country.
    static std::optional<AnalyticsCountry> country(const CountryLookupResponse& response,
                                                   std::string_view requestURL);
};

} // namespace wynfold
