// The analytics client the usage queue talks to: one instance of our ingest client, opted in on
// creation, configured to capture nothing of its own and to check every event before it leaves.
#pragma once

#include "Wynfold/Analytics/AnalyticsBuild.h"
#include "Wynfold/Analytics/AnalyticsIngestClient.h"
#include "Wynfold/Analytics/UsageAnalyticsClient.h"
#include "WynfoldCore/Storage/UserDefaults.h"

#include <filesystem>
#include <memory>

namespace wynfold {

class ServiceUsageClient final : public UsageAnalyticsClient {
public:
    // The settings of a new client: the build's ingest address and token, the client's folder,
    // a queue of at most 100 events, an upload at 10, and the before-send filter over
    // `defaults` (the store that holds consent).
    static AnalyticsIngestClient::Settings configuration(const UserDefaults& defaults,
                                                         const AnalyticsBuild& build,
                                                         std::filesystem::path folder);

    // A fresh client from the settings, opted in.
    explicit ServiceUsageClient(AnalyticsIngestClient::Settings settings);

    void capture(const std::string& name, const nlohmann::json& properties,
                 Date timestamp) override;
    void optOutAndClose() override;

    AnalyticsIngestClient& client() { return *client_; }

private:
    std::unique_ptr<AnalyticsIngestClient> client_;
};

} // namespace wynfold
