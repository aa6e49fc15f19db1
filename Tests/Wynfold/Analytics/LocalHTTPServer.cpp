/*
 * Gathers the bytes of each connection until a whole request is there, records it and, unless
 * answers is false, writes the reply that respond chooses. A request may arrive in pieces and a
 * connection may carry several, hence one buffer per socket and a loop over it. It all happens in
 * signal handlers, so nothing is served while the event loop stands still.
 */
#include "Analytics/LocalHTTPServer.h"

#include <QTcpSocket>

namespace wynfold::testing {

LocalHTTPServer::LocalHTTPServer() {
    // Port 0 lets the system pick a free port, which origin() reads back.
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (auto* socket = server_.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                buffers_.erase(socket);
                // Deleted later because the socket is still emitting this signal.
                socket->deleteLater();
            });
        }
    });
}

QString LocalHTTPServer::origin() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort());
}

void LocalHTTPServer::read(QTcpSocket* socket) {
    auto& buffer = buffers_[socket];
    buffer += socket->readAll();
    for (;;) {
        const auto headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        const auto lines = buffer.left(headerEnd).split('\n');
        const auto requestLine = lines.front().trimmed().split(' ');
        qsizetype length = 0;
        for (const auto& line : lines.mid(1)) {
            const auto colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().toLower() == "content-length")
                length = line.mid(colon + 1).trimmed().toLongLong();
        }
        // The 4 is the blank line's "\r\n\r\n": headers ending at 60 with a 20-byte body need 84
        // bytes. Without a Content-Length the body is empty.
        if (buffer.size() < headerEnd + 4 + length)
            return;
        Request request{.method = requestLine.value(0),
                        .path = requestLine.value(1),
                        .body = buffer.mid(headerEnd + 4, length)};
        buffer.remove(0, headerEnd + 4 + length);
        if (!answers) {
            requests_.push_back(std::move(request));
            continue;
        }
        // The handler runs before the request is recorded, so requests() does not yet contain it
        // there.
        const auto response = respond(request);
        requests_.push_back(std::move(request));
        QByteArray answer = "HTTP/1.1 " + QByteArray::number(response.status) + " Answer\r\n";
        for (const auto& [name, value] : response.headers)
            answer += name + ": " + value + "\r\n";
        answer += "Content-Length: 0\r\n\r\n";
        socket->write(answer);
    }
}

} // namespace wynfold::testing
