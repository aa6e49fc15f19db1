#include "Wynfold/App/SingleInstance.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>

namespace wynfold {
namespace {

constexpr QByteArrayView activateRequest = "activate\n";
constexpr QByteArrayView activateAnswer = "shown\n";

// Names the lock and the socket after the data folder, so that instances on other folders
// (another user's, a test's) never meet.
std::filesystem::path runtimeName(const std::filesystem::path& dataFolder,
                                  const std::filesystem::path& runtimeFolder,
                                  std::string_view suffix) {
    const auto folder = std::filesystem::absolute(dataFolder).lexically_normal().string();
    const auto hash =
        QCryptographicHash::hash(QByteArray::fromStdString(folder), QCryptographicHash::Sha256)
            .toHex()
            .left(16)
            .toStdString();
    return runtimeFolder / ("wynfold-" + hash + std::string(suffix));
}

// Asks the running instance to show its window; true when it said it did.
bool askToComeForward(const std::filesystem::path& socket, std::chrono::milliseconds answerTime) {
    QLocalSocket connection;
    connection.connectToServer(QString::fromStdString(socket.string()));
    if (!connection.waitForConnected(static_cast<int>(answerTime.count())))
        return false;
    connection.write(activateRequest.data(), activateRequest.size());
    if (!connection.waitForBytesWritten(static_cast<int>(answerTime.count())))
        return false;
    while (!connection.canReadLine()) {
        if (!connection.waitForReadyRead(static_cast<int>(answerTime.count())))
            return false;
    }
    return connection.readLine() == activateAnswer;
}

} // namespace

std::string AlreadyRunning::message() const {
    if (broughtForward)
        return "Wynfold is already running. Its window is in front now.";
    return "Wynfold is already running, but it does not answer. Quit the running Wynfold, then "
           "start it again. Your saved setups are unchanged.";
}

Result<std::unique_ptr<SingleInstance>, AlreadyRunning>
SingleInstance::claim(const std::filesystem::path& dataFolder,
                      const std::filesystem::path& runtimeFolder,
                      std::chrono::milliseconds answerTime) {
    const auto socket = runtimeName(dataFolder, runtimeFolder, ".socket");
    auto lock = std::make_unique<QLockFile>(
        QString::fromStdString(runtimeName(dataFolder, runtimeFolder, ".lock").string()));
    // A lock left by an instance that has ended is taken over: QLockFile sees that its
    // process is gone.
    if (!lock->tryLock(0))
        return failure(AlreadyRunning{.broughtForward = askToComeForward(socket, answerTime)});
    std::unique_ptr<SingleInstance> instance(new SingleInstance(std::move(lock), socket));
    // Without the socket later instances cannot reach this one, but the lock still keeps them
    // from starting a second model.
    instance->listen();
    return instance;
}

SingleInstance::SingleInstance(std::unique_ptr<QLockFile> lock, std::filesystem::path socket)
    : lock_(std::move(lock))
    , socket_(std::move(socket)) {}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::listen() {
    const auto name = QString::fromStdString(socket_.string());
    // A socket file left by an ended instance would refuse the name; the lock proves it is
    // not in use.
    QLocalServer::removeServer(name);
    server_ = new QLocalServer(this);
    // Only this user may knock: nobody else can make this instance do anything.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::answer);
    return server_->listen(name);
}

void SingleInstance::answer() {
    while (QLocalSocket* connection = server_->nextPendingConnection()) {
        // A knock is one short line; nothing longer is ever buffered.
        connection->setReadBufferSize(activateRequest.size());
        connect(connection, &QLocalSocket::disconnected, connection, &QObject::deleteLater);
        connect(connection, &QLocalSocket::readyRead, this, [this, connection] {
            if (!connection->canReadLine())
                return;
            // Anything but the one request is ignored; the connection closes either way.
            if (connection->readLine() == activateRequest) {
                Q_EMIT activationRequested();
                connection->write(activateAnswer.data(), activateAnswer.size());
                connection->flush();
            }
            connection->disconnectFromServer();
        });
    }
}

} // namespace wynfold
