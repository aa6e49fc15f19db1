// The user's country as usage events carry it: a checked two-letter region code and its English
// name. The network address it was derived from is never part of it.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace wynfold {

class AnalyticsCountry {
public:
    // Accepts exactly two capital letters A to Z that name a known ISO region with an English
    // name, except the placeholders "XX", "ZZ", "EU" and "UN". Nothing is trimmed or upper-cased.
    static std::optional<AnalyticsCountry> fromCode(std::string_view code);

    const std::string& code() const { return code_; }
    const std::string& name() const { return name_; } // in English, e.g. "Germany"

    // The keys under which the country goes into an event: "$geoip_country_code" and
    // "$geoip_country_name".
    std::map<std::string, std::string> properties() const;

    bool operator==(const AnalyticsCountry&) const = default;

private:
    AnalyticsCountry(std::string code, std::string name)
        : code_(std::move(code))
        , name_(std::move(name)) {}

    std::string code_;
    std::string name_;
};

} // namespace wynfold
