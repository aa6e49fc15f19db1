// Our analytics client: keeps captured events in a queue file in its folder and posts them in
// batches, as JSON over HTTPS, to the ingest service. Every event passes the before-send filter
// right before it is posted. Runs on the main thread.
#pragma once

#include "WynfoldCore/Analytics/AnalyticsClientEvent.h"
#include "WynfoldCore/Foundation/UUID.h"

#include <QNetworkAccessManager>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QNetworkReply;

namespace wynfold {

class AnalyticsIngestClient final : public QObject {
    Q_OBJECT

public:
    using BeforeSend = std::function<std::optional<AnalyticsClientEvent>(AnalyticsClientEvent)>;

    struct Settings {
        QUrl ingestURL;                   // empty: the client stores and sends nothing
        std::string projectToken;         // names the queue's folder and goes with every batch
        std::filesystem::path folder;     // the client's folder; its queue and installation id
        std::size_t queueLimit = 100;     // the oldest events go beyond it
        std::size_t uploadThreshold = 10; // queued events that start an upload at once
        std::size_t batchSize = 50;
        std::chrono::milliseconds uploadInterval = std::chrono::seconds(30);
        BeforeSend beforeSend;
    };

    explicit AnalyticsIngestClient(Settings settings, QObject* parent = nullptr);
    ~AnalyticsIngestClient() override;

    void optIn();
    // Nothing more is captured or sent; an upload under way is abandoned.
    void optOut();
    void shutdown();

    // Queues the event in the file; uploads when enough are queued, else at the next interval.
    void capture(AnalyticsClientEvent event);
    // Posts the oldest queued events now, unless an upload is under way.
    void flush();

    std::filesystem::path queueFile() const;

private:
    bool isActive() const;
    std::vector<AnalyticsClientEvent> readQueue() const;
    bool writeQueue(const std::vector<AnalyticsClientEvent>& events) const;
    std::optional<UUID> installation();
    void uploadFinished(QNetworkReply* reply, std::size_t taken);
    void dropOldest(std::size_t count);

    Settings settings_;
    bool optedIn_ = false;
    bool closed_ = false;
    std::optional<UUID> installation_;
    QNetworkAccessManager network_;
    QTimer uploadTimer_;
    QPointer<QNetworkReply> upload_;
};

} // namespace wynfold
