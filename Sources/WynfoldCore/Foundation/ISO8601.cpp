/*
 * Formats a date as UTC text through Unix time.
 */
#include "WynfoldCore/Foundation/ISO8601.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace wynfold {

std::string iso8601UTC(Date date) {
    // Rounds down even before 1970, where a plain cast would round up: -0.5 becomes -1, not 0.
    const auto seconds = static_cast<std::time_t>(std::floor(date.unixSeconds()));
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", parts.tm_year + 1900,
                  parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
    return text;
}

} // namespace wynfold
