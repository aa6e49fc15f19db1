// What usage analytics reaches outside the process through: the country lookup, the analytics
// client and the client's local files. Tests and the offline start give their own.
#pragma once

#include "Wynfold/Analytics/AnalyticsBuild.h"
#include "Wynfold/Analytics/UsageAnalyticsClient.h"
#include "WynfoldCore/Analytics/AnalyticsCountry.h"
#include "WynfoldCore/Foundation/Result.h"
#include "WynfoldCore/Storage/UserDefaults.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <stop_token>
#include <string>
#include <system_error>

namespace wynfold {

struct UsageAnalyticsServices {
    // Asks which country the user is in; a stop ends it with no country.
    std::function<QCoro::Task<std::optional<AnalyticsCountry>>(std::stop_token)> countryLookup;
    // A new analytics client, opted in.
    std::function<std::unique_ptr<UsageAnalyticsClient>()> makeClient;
    // Removes the analytics client's local files.
    std::function<Result<void, std::error_code>()> clearStorage;

    // The network lookup on the build's web site, our ingest client and its folder, named
    // after the app id `bundleID`, inside `applicationSupport` ($XDG_DATA_HOME).
    static UsageAnalyticsServices
    standard(const UserDefaults& defaults, const std::filesystem::path& applicationSupport,
             const std::string& bundleID, const AnalyticsBuild& build,
             std::chrono::milliseconds uploadInterval = std::chrono::seconds(30));
    // No network and no files: a lookup that answers only when stopped, a client that
    // drops what it is given. Accepted events stay waiting.
    static UsageAnalyticsServices offline();
};

} // namespace wynfold
