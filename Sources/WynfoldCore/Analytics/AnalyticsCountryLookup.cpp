/*
 * Builds the lookup address and reads a country from the answer, leaving the judgement of the code
 * itself to AnalyticsCountry::fromCode.
 */
#include "WynfoldCore/Analytics/AnalyticsCountryLookup.h"

#include <algorithm>
#include <cctype>

namespace wynfold {
namespace {

bool sameHeaderName(std::string_view a, std::string_view b) {
    // Names of different length are unequal. Taking unsigned char keeps tolower defined for bytes
    // above 127.
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

} // namespace

std::string AnalyticsCountryLookup::requestURL(std::string_view origin) {
    while (origin.ends_with('/'))
        origin.remove_suffix(1);
    return std::string(origin) + std::string(path);
}

std::optional<AnalyticsCountry>
AnalyticsCountryLookup::country(const CountryLookupResponse& response,
                                std::string_view requestURL) {
    if (!response.status || response.url != requestURL || *response.status != 200)
        return std::nullopt;
    // The first matching header decides; a later duplicate is not tried.
    const auto header = std::ranges::find_if(response.headers, [](const auto& entry) {
        return sameHeaderName(entry.first, countryHeader);
    });
    if (header == response.headers.end())
        return std::nullopt;
    return AnalyticsCountry::fromCode(header->second);
}

} // namespace wynfold
