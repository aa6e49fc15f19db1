// The network session of the country lookup, used for nothing else: nothing is cached or
// persisted, no cookie is sent or kept, no credential is offered and no redirect is followed.
#pragma once

#include "WynfoldCore/Analytics/AnalyticsCountry.h"

#include <QNetworkAccessManager>
#include <optional>
#include <qcoro/qcorotask.h>
#include <stop_token>
#include <string>

namespace wynfold {

class CountryLookupSession {
public:
    // `origin` is the product's web site, e.g. "https://example.org"; empty: no lookup, no
    // country.
    explicit CountryLookupSession(std::string origin);

    // A HEAD request for the lookup address, answered within one second or not at all. Every
    // failure, and a stop, gives no country; it never throws.
    QCoro::Task<std::optional<AnalyticsCountry>> resolve(std::stop_token stop);

private:
    std::string origin_;
    QNetworkAccessManager network_;
};

} // namespace wynfold
