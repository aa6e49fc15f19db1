/*
 * Adapts the ingest client to the interface the usage queue calls. configuration turns the build's
 * values into settings, the constructor opts a client in with them, and captures pass straight
 * through to it.
 */
#include "Wynfold/Analytics/ServiceUsageClient.h"

#include "WynfoldCore/Analytics/AnalyticsBeforeSend.h"

namespace wynfold {

AnalyticsIngestClient::Settings ServiceUsageClient::configuration(const UserDefaults& defaults,
                                                                  const AnalyticsBuild& build,
                                                                  std::filesystem::path folder) {
    // The filter keeps a reference to `defaults`, so that store must outlive the client; it is
    // consulted when a batch is built, not at capture. Batch size and upload interval stay at 50
    // and 30 seconds unless the caller changes them.
    return AnalyticsIngestClient::Settings{.ingestURL =
                                               QUrl(QString::fromStdString(build.ingestURL)),
                                           .projectToken = build.projectToken,
                                           .folder = std::move(folder),
                                           .queueLimit = 100,
                                           .uploadThreshold = 10,
                                           .beforeSend = [&defaults](AnalyticsClientEvent event) {
                                               return beforeSend(defaults, std::move(event));
                                           }};
}

ServiceUsageClient::ServiceUsageClient(AnalyticsIngestClient::Settings settings)
    : client_(std::make_unique<AnalyticsIngestClient>(std::move(settings))) {
    client_->optIn();
}

void ServiceUsageClient::capture(const std::string& name, const nlohmann::json& properties,
                                 Date timestamp) {
    client_->capture({.name = name, .properties = properties, .timestamp = timestamp});
}

// Closing is final: a later consent needs a new instance.
void ServiceUsageClient::optOutAndClose() {
    client_->optOut();
    client_->shutdown();
}

} // namespace wynfold
