/*
 * Turns a region code into a country only after every check passes, so an AnalyticsCountry made
 * here holds a listed code and an English name. The cheap tests on the text run before the ICU
 * lookups.
 */
#include "WynfoldCore/Analytics/AnalyticsCountry.h"

#include <algorithm>
#include <array>
#include <unicode/locid.h>
#include <unicode/uloc.h>
#include <unicode/unistr.h>

namespace wynfold {
namespace {

constexpr std::array<std::string_view, 4> placeholderCodes{"XX", "ZZ", "EU", "UN"};

bool isISORegion(std::string_view code) {
    // ICU's list of two-letter codes ends with a null pointer, which stops the loop.
    for (const char* const* region = uloc_getISOCountries(); *region != nullptr; ++region)
        if (code == *region)
            return true;
    return false;
}

// ICU answers an unknown region with the code itself; that is no name.
std::optional<std::string> englishName(const std::string& code) {
    icu::UnicodeString displayName;
    // The empty language makes a locale with a region alone.
    icu::Locale("", code.c_str()).getDisplayCountry(icu::Locale::getEnglish(), displayName);
    std::string name;
    displayName.toUTF8String(name);
    if (name.empty() || name == code)
        return std::nullopt;
    return name;
}

} // namespace

std::optional<AnalyticsCountry> AnalyticsCountry::fromCode(std::string_view code) {
    if (code.size() != 2)
        return std::nullopt;
    // Compares plain character ranges, independent of the locale: "de" and "D1" both fail.
    if (!std::ranges::all_of(code, [](char c) { return c >= 'A' && c <= 'Z'; }))
        return std::nullopt;
    if (std::ranges::find(placeholderCodes, code) != placeholderCodes.end())
        return std::nullopt;
    if (!isISORegion(code))
        return std::nullopt;
    // A listed region can still fail here when ICU has no English name for it.
    auto name = englishName(std::string(code));
    if (!name)
        return std::nullopt;
    return AnalyticsCountry(std::string(code), std::move(*name));
}

std::map<std::string, std::string> AnalyticsCountry::properties() const {
    return {{"$geoip_country_code", code_}, {"$geoip_country_name", name_}};
}

} // namespace wynfold
