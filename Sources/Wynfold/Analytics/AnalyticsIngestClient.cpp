/*
 * Treats the file on disk as the queue itself: capture, flush and dropOldest each read it afresh.
 * A flush posts a batch from the front, uploadFinished judges the answer, and dropOldest removes
 * the batch and flushes again while enough events remain. The single-shot timer covers smaller
 * remainders and retries. One upload runs at a time, marked by upload_, and isActive gates
 * capture, flush and the handling of an answer, so opting out halts the cycle.
 */
#include "Wynfold/Analytics/AnalyticsIngestClient.h"

#include "WynfoldCore/Analytics/AnalyticsStorage.h"
#include "WynfoldCore/Analytics/AnalyticsWireFormat.h"
#include "WynfoldCore/Storage/FileReading.h"
#include "WynfoldCore/Storage/WynfoldPersistence.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <algorithm>

namespace wynfold {
namespace {

constexpr std::chrono::seconds uploadTimeout{10};

std::optional<std::string> readSmallFile(const std::filesystem::path& path) {
    auto bytes = readWholeFile(path, smallStoredFileLimit);
    if (!bytes || !*bytes)
        return std::nullopt;
    return std::move(**bytes);
}

} // namespace

AnalyticsIngestClient::AnalyticsIngestClient(Settings settings, QObject* parent)
    : QObject(parent)
    , settings_(std::move(settings)) {
    network_.setAutoDeleteReplies(false);
    network_.setStrictTransportSecurityEnabled(false);
    uploadTimer_.setSingleShot(true);
    connect(&uploadTimer_, &QTimer::timeout, this, &AnalyticsIngestClient::flush);
}

AnalyticsIngestClient::~AnalyticsIngestClient() {
    shutdown();
}

bool AnalyticsIngestClient::isActive() const {
    return optedIn_ && !closed_ && settings_.ingestURL.isValid() &&
           !settings_.ingestURL.isEmpty() &&
           AnalyticsStorage::isValidProjectToken(settings_.projectToken);
}

void AnalyticsIngestClient::optIn() {
    optedIn_ = true;
    // Events left from an earlier run go out at the next interval.
    if (isActive() && !readQueue().empty())
        uploadTimer_.start(settings_.uploadInterval);
}

void AnalyticsIngestClient::optOut() {
    optedIn_ = false;
    uploadTimer_.stop();
    // Aborting emits finished, which brings uploadFinished into play. With optedIn_ already false
    // it returns before touching the queue or the timer, so the batch stays in the file.
    if (upload_)
        upload_->abort();
}

void AnalyticsIngestClient::shutdown() {
    optOut();
    // Nothing clears this flag, so a later optIn cannot revive a client that was shut down.
    closed_ = true;
}

std::filesystem::path AnalyticsIngestClient::queueFile() const {
    return settings_.folder / settings_.projectToken / std::string(AnalyticsStorage::queueFile);
}

std::vector<AnalyticsClientEvent> AnalyticsIngestClient::readQueue() const {
    const auto text = readSmallFile(queueFile());
    if (!text)
        return {};
    // A queue that cannot be read is the client's own cache gone bad: it starts afresh.
    return AnalyticsWireFormat::decodeQueue(*text).value_or(std::vector<AnalyticsClientEvent>{});
}

bool AnalyticsIngestClient::writeQueue(const std::vector<AnalyticsClientEvent>& events) const {
    return WynfoldPersistence::write(AnalyticsWireFormat::encodeQueue(events), queueFile()).ok();
}

std::optional<UUID> AnalyticsIngestClient::installation() {
    if (installation_)
        return installation_;
    const auto file = settings_.folder / std::string(AnalyticsStorage::legacyFiles[0]);
    if (const auto text = readSmallFile(file))
        installation_ = AnalyticsWireFormat::decodeInstallation(*text);
    if (installation_)
        return installation_;
    const auto fresh = UUID::random();
    // The new id is kept only once it is on disk, or a restart would go on under another one. On
    // failure the flush posts nothing and the queue stays.
    if (!WynfoldPersistence::write(AnalyticsWireFormat::encodeInstallation(fresh), file))
        return std::nullopt;
    installation_ = fresh;
    return installation_;
}

void AnalyticsIngestClient::capture(AnalyticsClientEvent event) {
    if (!isActive())
        return;
    auto queue = readQueue();
    queue.push_back(std::move(event));
    // With a limit of 100, the 101st event pushes out 101 - 100 = 1 from the front, where the
    // oldest are.
    if (queue.size() > settings_.queueLimit)
        queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(
                                                       queue.size() - settings_.queueLimit));
    if (!writeQueue(queue))
        return;
    // Below the threshold a running timer is left alone, so a steady trickle of events cannot keep
    // putting the upload off.
    if (queue.size() >= settings_.uploadThreshold)
        flush();
    else if (!uploadTimer_.isActive())
        uploadTimer_.start(settings_.uploadInterval);
}

void AnalyticsIngestClient::flush() {
    if (!isActive() || upload_)
        return;
    const auto queue = readQueue();
    if (queue.empty())
        return;
    // Counts the events read, not those that pass the filter: with 60 queued and 3 of the first 50
    // refused, 47 are posted and the count to drop is still 50.
    const auto taken = std::min(queue.size(), settings_.batchSize);
    std::vector<AnalyticsClientEvent> batch;
    for (std::size_t index = 0; index < taken; ++index)
        if (auto checked = settings_.beforeSend ? settings_.beforeSend(queue[index]) : queue[index])
            batch.push_back(std::move(*checked));
    // Refused events must leave the queue too, or they would hold its front for good. dropOldest
    // may call flush again, but only after writing a shorter queue, so the two come to an end.
    if (batch.empty()) {
        dropOldest(taken);
        return;
    }
    const auto id = installation();
    if (!id)
        return;
    const auto body = WynfoldPersistence::encode(
        AnalyticsWireFormat::encodeBatch(settings_.projectToken, *id, batch));
    if (!body) {
        dropOldest(taken);
        return;
    }
    QNetworkRequest request(settings_.ingestURL);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    // A batch goes to the configured address only, never on to where a redirect points.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(uploadTimeout).count()));
    auto* reply = network_.post(request, QByteArray::fromStdString(*body));
    upload_ = reply;
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, taken] { uploadFinished(reply, taken); });
}

void AnalyticsIngestClient::uploadFinished(QNetworkReply* reply, std::size_t taken) {
    reply->deleteLater();
    // Cleared before dropOldest, whose follow-up flush would return at once while an upload is
    // marked.
    upload_ = nullptr;
    if (!isActive())
        return;
    // Without an HTTP answer the attribute is unset and toInt gives 0, which fails the range test
    // below, as does a redirect's 302.
    const auto status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Anything but an accepted batch stays queued for the next interval.
    if (reply->error() != QNetworkReply::NoError || status < 200 || status >= 300) {
        uploadTimer_.start(settings_.uploadInterval);
        return;
    }
    dropOldest(taken);
}

void AnalyticsIngestClient::dropOldest(std::size_t count) {
    auto queue = readQueue();
    queue.erase(queue.begin(),
                queue.begin() + static_cast<std::ptrdiff_t>(std::min(count, queue.size())));
    if (!writeQueue(queue))
        return;
    // If 50 of 65 events were accepted, 15 remain, which reaches a threshold of 10, so the next
    // batch goes now; a remainder of 5 would wait for the timer.
    if (queue.size() >= settings_.uploadThreshold)
        flush();
    else if (!queue.empty())
        uploadTimer_.start(settings_.uploadInterval);
}

} // namespace wynfold
