// What the build says about usage analytics (WYNFOLD_DISTRIBUTION, WYNFOLD_ANALYTICS_INGEST_URL,
// WYNFOLD_ANALYTICS_PROJECT_TOKEN, WYNFOLD_WEBSITE), as CMake wrote it at configure time.
#pragma once

#include <string>

namespace wynfold {

struct AnalyticsBuild {
    // A copy that may send usage events at all, with the user's consent.
    bool distribution = false;
    // Where event batches are posted (HTTPS); empty: nothing is ever sent.
    std::string ingestURL;
    // The ingest service's project token; empty when the build sends nothing.
    std::string projectToken;
    // The product's web site, "https://" and a host: the country lookup and the privacy page.
    std::string website;

    std::string privacyURL() const { return website.empty() ? "" : website + "/privacy/"; }
    // A distribution build that names where its events go: the only kind that sends any.
    bool sendsEvents() const { return distribution && !ingestURL.empty() && !projectToken.empty(); }

    static AnalyticsBuild current();
};

} // namespace wynfold
