#include "Wynfold/Analytics/CountryLookupSession.h"

#include "WynfoldCore/Analytics/AnalyticsCountryLookup.h"

#include <QAuthenticator>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <qcoro/qcoronetworkreply.h>

namespace wynfold {
namespace {

QNetworkRequest lookupRequest(const QUrl& url) {
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setRawHeader("Cache-Control", "no-cache");
    request.setTransferTimeout(static_cast<int>(AnalyticsCountryLookup::timeout.count()));
    return request;
}

CountryLookupResponse response(const QNetworkReply& reply) {
    CountryLookupResponse answer{.url = reply.url().toString().toStdString()};
    const auto status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid())
        answer.status = status.toInt();
    for (const auto& [name, value] : reply.rawHeaderPairs())
        answer.headers.emplace_back(name.toStdString(), value.toStdString());
    return answer;
}

} // namespace

CountryLookupSession::CountryLookupSession(std::string origin)
    : origin_(std::move(origin)) {
    // No cache and no disk: the manager has none unless one is set. The cookie jar stays empty
    // since no request of this session loads or saves cookies.
    network_.setStrictTransportSecurityEnabled(false);
    network_.setAutoDeleteReplies(false);
    QObject::connect(&network_, &QNetworkAccessManager::authenticationRequired, &network_,
                     [](QNetworkReply* reply, auto*) { reply->abort(); });
}

QCoro::Task<std::optional<AnalyticsCountry>> CountryLookupSession::resolve(std::stop_token stop) {
    if (origin_.empty() || stop.stop_requested())
        co_return std::nullopt;
    const auto address = AnalyticsCountryLookup::requestURL(origin_);
    const QUrl url(QString::fromStdString(address));
    // The reply may be the one whose signal resumes this coroutine: it goes later, never here.
    const std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> reply(
        network_.head(lookupRequest(url)), [](QNetworkReply* done) { done->deleteLater(); });
    // The transfer time-out restarts with every byte; the whole exchange gets one second.
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, reply.get(), &QNetworkReply::abort);
    deadline.start(AnalyticsCountryLookup::timeout);
    QNetworkReply* const pending = reply.get();
    const std::stop_callback onStop(stop, [pending] { pending->abort(); });
    if (!reply->isFinished())
        co_await qCoro(pending).waitForFinished();
    if (stop.stop_requested() || reply->error() != QNetworkReply::NoError)
        co_return std::nullopt;
    co_return AnalyticsCountryLookup::country(response(*reply), address);
}

} // namespace wynfold
