// An HTTPS server on 127.0.0.1 for the updater's tests, with a certificate made when it starts.
// Only a client that trusts `certificate()` (the test's own TLS configuration) reaches it.
#pragma once

#include <QByteArray>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslServer>
#include <QString>
#include <map>

namespace wynfold::testing {

class LocalHttpsServer {
public:
    struct Response {
        int status = 200;
        QByteArray body;
        QByteArray location; // for a redirect
    };

    LocalHttpsServer();

    // Answers GET `path` with `response` from now on.
    void serve(const QString& path, Response response) { responses_[path] = std::move(response); }
    QString url(const QString& path) const;
    // A client configuration that trusts this server's certificate and nothing else.
    QSslConfiguration clientConfiguration() const;
    int requestCount(const QString& path) const;

private:
    void answer(QSslSocket* socket);

    QSslServer server_;
    QSslCertificate certificate_;
    std::map<QString, Response> responses_;
    std::map<QString, int> requests_;
};

} // namespace wynfold::testing
