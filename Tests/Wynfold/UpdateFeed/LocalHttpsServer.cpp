/*
 * Runs a small HTTPS server inside the test process, driven by Qt's event loop. The constructor
 * makes a self-signed certificate, gives it and its key to the listening QSslServer, and keeps the
 * certificate so that a client configuration can name it as the sole trusted root. Bytes from an
 * accepted socket gather until the blank line that ends the request's headers; then the request is
 * counted by path and answered with the registered response or a 404, and the connection is
 * closed. Nothing is accepted or answered while the event loop of the server's thread stands
 * still.
 */
#include "LocalHttpsServer.h"

#include "TestSupport/Patience.h"

#include <QSslKey>
#include <QSslSocket>
#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <stdexcept>

namespace wynfold::testing {

namespace {

// Frees an OpenSSL object with its own function.
template <auto Free> struct Freeing {
    template <class T> void operator()(T* object) const { Free(object); }
};
template <class T, auto Free> using Owned = std::unique_ptr<T, Freeing<Free>>;

// The BIO still owns the memory that `data` points to, so the bytes are copied into the result
// before the caller frees the BIO.
QByteArray pem(BIO* bio) {
    char* data = nullptr;
    const long length = BIO_get_mem_data(bio, &data);
    return QByteArray(data, static_cast<qsizetype>(length));
}

// A self-signed certificate for localhost and 127.0.0.1 with a fresh P-256 key.
std::pair<QSslCertificate, QSslKey> makeCertificate() {
    Owned<EVP_PKEY, EVP_PKEY_free> key(EVP_EC_gen("P-256"));
    Owned<X509, X509_free> certificate(X509_new());
    if (!key || !certificate)
        throw std::runtime_error("could not make a test certificate");
    // X.509 versions count from zero: 2 means version 3, the one that may carry the extensions
    // added below.
    X509_set_version(certificate.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), 1);
    // Both offsets are seconds from now. Starting a minute in the past makes the certificate valid
    // at once, and it lasts an hour from here.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -60);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 60 * 60);
    X509_set_pubkey(certificate.get(), key.get());
    auto* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("localhost"), -1, -1, 0);
    // The name belongs to the certificate, so the entry above is already its subject. Setting the
    // same name as issuer makes it self-signed, and this has to follow the entry because the name
    // is copied.
    X509_set_issuer_name(certificate.get(), name);
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate.get(), certificate.get(), nullptr, nullptr, 0);
    // Clients match the host they asked for against the alternative names, so `localhost` in url()
    // must appear here. CA:TRUE lets the certificate stand as a root in the client's list.
    for (const auto& [id, value] : {std::pair{NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1"},
                                    std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
        Owned<X509_EXTENSION, X509_EXTENSION_free> extension(
            X509V3_EXT_conf_nid(nullptr, &context, id, value));
        // The certificate takes a copy, so `extension` still frees its own object; -1 appends.
        X509_add_ext(certificate.get(), extension.get(), -1);
    }
    // Signing comes last, because the signature covers every field and extension set above.
    X509_sign(certificate.get(), key.get(), EVP_sha256());
    Owned<BIO, BIO_free_all> certificatePem(BIO_new(BIO_s_mem()));
    Owned<BIO, BIO_free_all> keyPem(BIO_new(BIO_s_mem()));
    PEM_write_bio_X509(certificatePem.get(), certificate.get());
    // No cipher is given, so the key is written unencrypted and QSslKey needs no passphrase.
    PEM_write_bio_PrivateKey(keyPem.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    return {QSslCertificate(pem(certificatePem.get())), QSslKey(pem(keyPem.get()), QSsl::Ec)};
}

} // namespace

LocalHttpsServer::LocalHttpsServer() {
    auto [certificate, key] = makeCertificate();
    certificate_ = certificate;
    auto configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(certificate);
    configuration.setPrivateKey(key);
    // Set before listen(), so that the first connection already finds the certificate and key.
    server_.setSslConfiguration(configuration);
    // The server runs on the test's own thread, which a loaded machine may starve for seconds:
    // a handshake its own short timeout cut off would fail the client's request, not slow it.
    server_.setHandshakeTimeout(static_cast<int>(patience.count()));
    QObject::connect(&server_, &QTcpServer::pendingConnectionAvailable, &server_, [this] {
        // One signal may stand for several waiting connections, so the loop takes them until none
        // is left. The socket is the context of its own connections, which therefore end when it
        // is deleted.
        while (auto* socket = static_cast<QSslSocket*>(server_.nextPendingConnection())) {
            QObject::connect(socket, &QSslSocket::readyRead, socket,
                             [this, socket] { answer(socket); });
            QObject::connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    // With no port named, the system picks a free one, so servers of parallel tests don't collide;
    // url() reads the port back.
    if (!server_.listen(QHostAddress::LocalHost))
        throw std::runtime_error("the test server could not listen");
}

// `path` follows the port directly, so it must begin with a slash, as in "/feed".
QString LocalHttpsServer::url(const QString& path) const {
    return QStringLiteral("https://localhost:%1%2").arg(server_.serverPort()).arg(path);
}

QSslConfiguration LocalHttpsServer::clientConfiguration() const {
    auto configuration = QSslConfiguration::defaultConfiguration();
    configuration.setCaCertificates({certificate_});
    return configuration;
}

// Paths that were answered with 404 are counted too. Looking up with find() adds no entry for a
// path nobody asked for.
int LocalHttpsServer::requestCount(const QString& path) const {
    const auto found = requests_.find(path);
    return found == requests_.end() ? 0 : found->second;
}

void LocalHttpsServer::answer(QSslSocket* socket) {
    // A request may arrive in pieces. What came so far is kept as a property of the socket, so
    // connections don't mix their bytes.
    auto request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    if (!request.contains("\r\n\r\n"))
        return;
    // "GET /feed HTTP/1.1" split at its spaces gives "/feed" at index 1; value() gives an empty
    // path if there is no such part.
    const auto path = QString::fromLatin1(request.split(' ').value(1));
    ++requests_[path];
    const auto found = responses_.find(path);
    const Response response = found == responses_.end() ? Response{.status = 404} : found->second;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) +
                      (response.status == 200 ? " OK" : " Other") + "\r\n";
    if (!response.location.isEmpty())
        head += "Location: " + response.location + "\r\n";
    head += "Content-Length: " + QByteArray::number(response.body.size()) +
            "\r\nConnection: close\r\n\r\n";
    socket->write(head + response.body);
    // Qt closes the connection only after the bytes just written have gone out.
    socket->disconnectFromHost();
}

} // namespace wynfold::testing
