// A small HTTP/1.1 server on the loopback address for one test: records every request and
// answers it as the test says. It runs on the test's Qt event loop.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTcpServer>
#include <functional>
#include <map>
#include <vector>

class QTcpSocket;

namespace wynfold::testing {

class LocalHTTPServer : public QObject {
public:
    struct Request {
        QByteArray method;
        QByteArray path;
        QByteArray body;
    };
    struct Response {
        int status = 200;
        std::vector<std::pair<QByteArray, QByteArray>> headers;
    };

    LocalHTTPServer();

    // "http://127.0.0.1:<port>"
    QString origin() const;
    const std::vector<Request>& requests() const { return requests_; }
    std::function<Response(const Request&)> respond = [](const Request&) { return Response{}; };
    // False: every request is read and recorded, and left without an answer.
    bool answers = true;

private:
    void read(QTcpSocket* socket);

    std::map<QTcpSocket*, QByteArray> buffers_;
    std::vector<Request> requests_;
    // Last, so that it goes first: its sockets report their end while the buffers still exist.
    QTcpServer server_;
};

} // namespace wynfold::testing
