#include "Wynfold/App/SingleInstance.h"

#include "WynfoldCore/Foundation/UUID.h"
#include "WynfoldCore/Storage/WynfoldPersistence.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <sys/un.h>

namespace wynfold {
namespace {

constexpr QByteArrayView activateRequest = "activate\n";
constexpr QByteArrayView activateAnswer = "shown\n";

// The sockets of the instances on one data folder share a prefix named after the folder's
// real path, so that instances on other folders (another user's, a test's) never meet.
std::string socketPrefix(const std::filesystem::path& dataFolder) {
    std::error_code error;
    auto folder = std::filesystem::weakly_canonical(std::filesystem::absolute(dataFolder), error);
    if (error)
        folder = std::filesystem::absolute(dataFolder).lexically_normal();
    const auto hash = QCryptographicHash::hash(QByteArray::fromStdString(folder.string()),
                                               QCryptographicHash::Sha256)
                          .toHex()
                          .left(16)
                          .toStdString();
    return "wynfold-" + hash + "-";
}

// Asks the running instance to show its window; true when it said it did.
bool askToComeForward(const std::string& socket, std::chrono::milliseconds answerTime) {
    QLocalSocket connection;
    connection.connectToServer(QString::fromStdString(socket));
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
    std::unique_ptr<SingleInstance> instance(new SingleInstance());
    // Listening first: from the moment this instance holds the folder, a later start that
    // reads its address reaches it.
    const auto address = instance->listen(dataFolder, runtimeFolder);
    auto taken = DataFolderLock::take(dataFolder, address, answerTime);
    if (const auto* elsewhere = std::get_if<DataFolderLock::HeldElsewhere>(&taken)) {
        instance.reset(); // its socket goes with it
        return failure(
            AlreadyRunning{.broughtForward = !elsewhere->address.empty() &&
                                             askToComeForward(elsewhere->address, answerTime)});
    }
    // A folder that cannot hold the lock cannot hold setups either: the model reports that,
    // and no start is refused for it.
    if (auto* lock = std::get_if<DataFolderLock>(&taken))
        instance->lock_.emplace(std::move(*lock));
    instance->removeEndedInstancesSockets();
    return instance;
}

SingleInstance::~SingleInstance() = default;

std::string SingleInstance::listen(const std::filesystem::path& dataFolder,
                                   const std::filesystem::path& runtimeFolder) {
    socketPrefix_ = socketPrefix(dataFolder);
    server_ = new QLocalServer(this);
    // Only this user may knock: nobody else can make this instance do anything.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::answer);
    const std::filesystem::path candidates[] = {runtimeFolder, QDir::tempPath().toStdString()};
    for (const auto& folder : candidates) {
        if (folder.empty() || !WynfoldPersistence::createFolders(folder))
            continue;
        // A name of its own, never one another instance may be listening on.
        const auto socket =
            folder / (socketPrefix_ + UUID::random().uuidString().substr(0, 8) + ".socket");
        if (socket.string().size() >= sizeof(sockaddr_un::sun_path))
            continue;
        if (server_->listen(QString::fromStdString(socket.string()))) {
            socket_ = socket;
            return socket.string();
        }
    }
    // Without a socket later instances cannot reach this one, but the lock still keeps them
    // from starting a second model.
    return {};
}

void SingleInstance::removeEndedInstancesSockets() const {
    if (socket_.empty())
        return;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(socket_.parent_path(), error), end;
         !error && entry != end; entry.increment(error)) {
        const auto name = entry->path().filename().string();
        if (entry->path() != socket_ && name.starts_with(socketPrefix_) &&
            name.ends_with(".socket") && entry->is_socket(error))
            std::filesystem::remove(entry->path(), error);
    }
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
