#include "Wynfold/App/SingleInstance.h"

#include "WynfoldCore/Foundation/UUID.h"
#include "WynfoldCore/Setups/SetupsFile.h"
#include "WynfoldCore/Storage/WynfoldPersistence.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace wynfold {
namespace {

using Clock = std::chrono::steady_clock;
using HolderState = DataFolderLock::Holder::State;

constexpr QByteArrayView activateRequest = "activate\n";
constexpr QByteArrayView shownAnswer = "shown\n";
constexpr QByteArrayView leftBehindAnswer = "hidden\n";

// How often a later start looks again at how the running instance is doing while it waits.
constexpr std::chrono::milliseconds lookAgain(50);

// A later start tries this often to take a folder whose holder ended while it waited.
constexpr int claimRounds = 3;

// The data folder's path as given, absolute and without "." or a trailing separator: a symbolic
// link on the way stays as it is.
std::filesystem::path givenPath(const std::filesystem::path& dataFolder) {
    auto folder = std::filesystem::absolute(dataFolder).lexically_normal();
    return folder.has_filename() ? folder : folder.parent_path();
}

// The folder the data folder's path leads to now, through every symbolic link on the way.
std::filesystem::path realPath(const std::filesystem::path& dataFolder) {
    std::error_code error;
    auto folder = std::filesystem::weakly_canonical(std::filesystem::absolute(dataFolder), error);
    return error ? givenPath(dataFolder) : folder;
}

// What the sockets and locks named after `path` begin with.
std::string prefixFor(const std::filesystem::path& path) {
    const auto hash = QCryptographicHash::hash(QByteArray::fromStdString(path.string()),
                                               QCryptographicHash::Sha256)
                          .toHex()
                          .left(16)
                          .toStdString();
    return "wynfold-" + hash + "-";
}

// The sockets of the instances on one data folder share a prefix named after the folder's
// real path, so that instances on other folders (another user's, a test's) never meet.
std::string socketPrefix(const std::filesystem::path& dataFolder) {
    return prefixFor(realPath(dataFolder));
}

// A folder of this user's own in the shared temporary folder, for when the runtime folder
// cannot be used; made here when missing. Anyone may make things in the temporary folder, and a
// lock or socket another user placed where ours go would stand in every start's way: the folder
// is taken only when it is a real folder (no link) that this user owns and nobody else may
// enter. Otherwise why what stands there is unsafe, or nothing when none can be made.
Result<std::filesystem::path, std::optional<UnsafeTemporaryFolder>> privateTemporaryFolder() {
    const auto folder = std::filesystem::path(QDir::tempPath().toStdString()) /
                        ("wynfold-" + std::to_string(::geteuid()));
    const auto unsafe = [&](std::string why, bool owned) {
        return failure(std::optional(
            UnsafeTemporaryFolder{.folder = folder, .why = std::move(why), .ownedByUser = owned}));
    };
    struct stat status {};
    if ((::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) ||
        ::lstat(folder.c_str(), &status) != 0)
        return failure(std::optional<UnsafeTemporaryFolder>());
    const bool owned = status.st_uid == ::geteuid();
    if (S_ISLNK(status.st_mode))
        return unsafe("is a symbolic link", owned);
    if (!S_ISDIR(status.st_mode))
        return unsafe("is not a folder", owned);
    if (!owned)
        return unsafe("belongs to another user", false);
    if ((status.st_mode & 077) != 0)
        return unsafe("is open to other users", true);
    return folder;
}

int milliseconds(Clock::duration duration) {
    const auto count = std::chrono::duration_cast<std::chrono::milliseconds>(duration).count();
    return static_cast<int>(std::clamp<std::int64_t>(count, 0, std::numeric_limits<int>::max()));
}

enum class Answer {
    shown,        // the running instance said that its window is in front
    leftBehind,   // it said that the window manager would not bring its window forward
    notAnswering, // it runs but gave no answer in time
    ended,        // it ended before it answered: the folder is free again
};

// The running instance cannot be reached or hung up: when its process is ending, the kernel
// releases its lock a moment later.
Answer unreachable(const DataFolderLock::Holder& holder) {
    constexpr std::chrono::milliseconds endingTime(100);
    const auto deadline = Clock::now() + endingTime;
    do {
        if (holder.state() == HolderState::ended)
            return Answer::ended;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } while (Clock::now() < deadline);
    return Answer::notAnswering;
}

// Asks the running instance to show its window. An instance that is still starting cannot
// answer yet: it is waited for as long as `patience.starting` allows, and from the moment it
// answers later starts for `patience.answer`.
Answer askToComeForward(const std::string& socket, const DataFolderLock::Holder& holder,
                        InstancePatience patience) {
    const auto asked = Clock::now();
    QLocalSocket connection;
    connection.connectToServer(QString::fromStdString(socket));
    if (!connection.waitForConnected(milliseconds(patience.answer)))
        return unreachable(holder);
    connection.write(activateRequest.data(), activateRequest.size());
    if (!connection.waitForBytesWritten(milliseconds(patience.answer)))
        return unreachable(holder);
    std::optional<Clock::time_point> answeringSince;
    while (!connection.canReadLine()) {
        const auto state = holder.state();
        if (state == HolderState::ended)
            return Answer::ended;
        const auto now = Clock::now();
        if (state == HolderState::answering && !answeringSince)
            answeringSince = now;
        const auto deadline =
            answeringSince ? *answeringSince + patience.answer : asked + patience.starting;
        // An instance answers before it shows that it answers: one last look at what has
        // arrived settles a wait that has run out.
        const auto wait = now >= deadline ? Clock::duration::zero()
                                          : std::min<Clock::duration>(deadline - now, lookAgain);
        const bool arrived = connection.waitForReadyRead(milliseconds(wait));
        if (arrived || connection.canReadLine())
            continue;
        if (connection.state() != QLocalSocket::ConnectedState)
            return unreachable(holder);
        if (Clock::now() >= deadline)
            return Answer::notAnswering;
    }
    const auto line = connection.readLine();
    if (line == shownAnswer)
        return Answer::shown;
    return line == leftBehindAnswer ? Answer::leftBehind : Answer::notAnswering;
}

// What the instance that holds the folder says to this start.
Answer askHolder(const DataFolderLock::HeldElsewhere& elsewhere, InstancePatience patience) {
    // One that published no address cannot be asked.
    if (elsewhere.address.empty())
        return elsewhere.holder.state() == HolderState::ended ? Answer::ended
                                                              : Answer::notAnswering;
    return askToComeForward(elsewhere.address, elsewhere.holder, patience);
}

// Whether the socket at `path` was left by an instance that has ended: nobody listens on it.
// One that another start listens on stays, even while that start waits for this instance: it
// takes the folder and publishes that socket when this instance ends first.
bool isLeftBehind(const std::filesystem::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const auto name = path.string();
    if (name.size() >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (descriptor < 0)
        return false;
    // A listener with a full queue says EAGAIN: it is there all the same.
    const bool refused =
        ::connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 &&
        errno == ECONNREFUSED;
    ::close(descriptor);
    return refused;
}

// The data folder and, beside it, the locks of its path, all held by this start.
struct Claimed {
    DataFolderLock folder;
    std::vector<DataFolderLock> paths; // those the runtime folder could hold
};
using Claim = std::variant<Claimed, DataFolderLock::HeldElsewhere, DataFolderLock::Unavailable>;

// Takes the data folder, then the locks of its path. When another instance holds one of them,
// it runs on a folder that was renamed and replaced by the one found there, or that a symbolic
// link led to before it was re-pointed: that one is asked, and the folder is let go at once, so
// that the running instance may take it over.
Claim takeFolderAndPath(const std::filesystem::path& dataFolder,
                        const std::vector<std::filesystem::path>& pathFolders,
                        std::string_view address, std::chrono::milliseconds patience) {
    auto taken = DataFolderLock::take(dataFolder, address, patience);
    if (auto* held = std::get_if<DataFolderLock::HeldElsewhere>(&taken))
        return std::move(*held);
    if (auto* unavailable = std::get_if<DataFolderLock::Unavailable>(&taken))
        return std::move(*unavailable);
    Claimed claimed{std::move(std::get<DataFolderLock>(taken)), {}};
    for (const auto& pathFolder : pathFolders) {
        auto beside = DataFolderLock::take(pathFolder, address, patience);
        if (auto* held = std::get_if<DataFolderLock::HeldElsewhere>(&beside))
            return std::move(*held);
        // A runtime folder that cannot hold the lock only leaves the path unguarded.
        if (auto* lock = std::get_if<DataFolderLock>(&beside))
            claimed.paths.push_back(std::move(*lock));
    }
    return claimed;
}

// What stands at the data folder's path instead of the folder this instance locked.
enum class Replacement {
    heldElsewhere, // another instance holds it
    holdsSetups,   // it holds a setups.json of its own, which a write would replace
    notTakenOver,  // its lock could not be taken
};

// Why an instance whose data folder was replaced writes nothing into the one at its path, and
// what helps. A new start helps unless another instance holds the folder: it would only bring
// that one forward.
std::string replacedFolder(const std::filesystem::path& folder, Replacement replacement,
                           const std::optional<std::filesystem::path>& lastSaved) {
    std::string sentence = "Wynfold no longer saves to its data folder " + folder.string() +
                           ", because the folder was replaced while Wynfold was running and ";
    switch (replacement) {
    case Replacement::heldElsewhere:
        sentence += "another Wynfold uses the new folder now.";
        break;
    case Replacement::holdsSetups:
        sentence += "the new folder holds saved setups of its own.";
        break;
    case Replacement::notTakenOver:
        sentence += "Wynfold cannot take the new folder over.";
        break;
    }
    if (lastSaved)
        sentence += " Your setups as Wynfold last saved them are in " + lastSaved->string() + ".";
    if (replacement == Replacement::heldElsewhere)
        return sentence + " Quit this Wynfold and use the other one.";
    return sentence + " Quit Wynfold and start it again to use the new folder.";
}

// Whether a running instance holds the lock file in the folder open as `folder`, looked at
// without making one there.
bool isHeldByAnInstance(int folder) {
    const int descriptor = ::openat(folder, std::string(DataFolderLock::fileName).c_str(),
                                    O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    return DataFolderLock::Holder(descriptor).state() != HolderState::ended;
}

// Whether anything stands at setups.json in the folder open as `folder`; what cannot be looked
// at counts as standing there.
bool holdsSetups(int folder) {
    struct stat status {};
    return ::fstatat(folder, std::string(SetupsFile::fileName).c_str(), &status,
                     AT_SYMLINK_NOFOLLOW) == 0 ||
           errno != ENOENT;
}

} // namespace

std::string AlreadyRunning::message() const {
    switch (answer) {
    case Answer::broughtForward:
        return "Wynfold is already running. Its window is in front now.";
    case Answer::leftBehind:
        return "Wynfold is already running, but the window manager did not bring its window to "
               "the front. Look for it on your other Desktops.";
    case Answer::notAnswering:
        break;
    }
    return "Wynfold is already running, but it does not answer. Quit the running Wynfold, then "
           "start it again. Your saved setups are unchanged.";
}

std::string UnsafeTemporaryFolder::message() const {
    const auto remove = ownedByUser ? std::string("Remove ") : "Ask an administrator to remove ";
    return "Wynfold is already running, but it cannot be reached, because " + folder.string() +
           " " + why + ", so Wynfold does not use it. " + remove + folder.string() +
           ", then quit the running Wynfold and start it again. Your saved setups are unchanged.";
}

std::string messageOf(const InstanceRefusal& refusal) {
    return std::visit([](const auto& reason) { return reason.message(); }, refusal);
}

Result<std::unique_ptr<SingleInstance>, InstanceRefusal>
SingleInstance::claim(const std::filesystem::path& dataFolder,
                      const std::filesystem::path& runtimeFolder, InstancePatience patience) {
    std::unique_ptr<SingleInstance> instance(new SingleInstance());
    instance->dataFolder_ = dataFolder;
    // Listening first: from the moment this instance holds the folder, a later start that
    // reads its address reaches it.
    const auto address = instance->listen(dataFolder, runtimeFolder);
    instance->address_ = address;
    const auto pathFolders = instance->pathLockFolders(runtimeFolder);
    for (int round = 1;; ++round) {
        auto taken = takeFolderAndPath(dataFolder, pathFolders, address, patience.answer);
        if (auto* claimed = std::get_if<Claimed>(&taken)) {
            instance->lock_.emplace(std::move(claimed->folder));
            instance->pathLocks_ = std::move(claimed->paths);
            break;
        }
        if (auto* unavailable = std::get_if<DataFolderLock::Unavailable>(&taken))
            return failure(InstanceRefusal(DataFolderUnavailable{unavailable->sentence}));
        auto& holder = std::get<DataFolderLock::HeldElsewhere>(taken);
        const auto answer = askHolder(holder, patience);
        if (answer == Answer::ended && round < claimRounds)
            continue;
        // The running instance published nowhere to be asked, and this start found the folder
        // where both would listen unsafe: that, not the running one, is what to mend.
        if (answer == Answer::notAnswering && holder.address.empty() &&
            instance->unsafeTemporaryFolder_)
            return failure(InstanceRefusal(*instance->unsafeTemporaryFolder_));
        return failure(InstanceRefusal(AlreadyRunning{
            .answer = answer == Answer::shown        ? AlreadyRunning::Answer::broughtForward
                      : answer == Answer::leftBehind ? AlreadyRunning::Answer::leftBehind
                                                     : AlreadyRunning::Answer::notAnswering}));
    }
    instance->removeEndedInstancesSockets();
    return instance;
}

SingleInstance::~SingleInstance() = default;

void SingleInstance::answerRequests() {
    if (answering_)
        return;
    answering_ = true;
    for (const auto& connection : waiting_)
        if (connection)
            bringForwardFor(connection);
    waiting_.clear();
    // Later starts stop waiting for the start once the event loop that answers them runs.
    QTimer::singleShot(0, this, [this] {
        const std::lock_guard guard(lockMutex_);
        markedAnswering_ = true;
        if (lock_)
            lock_->markAnswering();
        for (auto& pathLock : pathLocks_)
            pathLock.markAnswering();
    });
}

Result<void, std::string> SingleInstance::confirmDataFolder(int folderDescriptor) {
    const std::lock_guard guard(lockMutex_);
    if (!lock_ || lock_->isIn(folderDescriptor))
        return {};
    // Everything below is decided by the folder the write holds open, never by a path looked
    // up again: folders renamed meanwhile would be taken for one another.
    const bool sameFolder = lock_->isFolder(folderDescriptor);
    const auto lastSaved = lock_->heldFolder();
    // Another folder that holds setups is the user's (a backup put back, a synced copy): the
    // next write would replace them with this instance's list, so it is refused without a lock
    // made in it. One that another instance holds is that one's before anything else.
    if (!sameFolder && holdsSetups(folderDescriptor))
        return failure(replacedFolder(dataFolder_,
                                      isHeldByAnInstance(folderDescriptor)
                                          ? Replacement::heldElsewhere
                                          : Replacement::holdsSetups,
                                      lastSaved));
    // Only the lock file went when the folder is the same: its setups are this instance's.
    // Either way the lock goes into the folder the write holds.
    auto taken = DataFolderLock::takeIn(folderDescriptor, dataFolder_, address_,
                                        std::chrono::milliseconds(100));
    if (std::holds_alternative<DataFolderLock::HeldElsewhere>(taken))
        return failure(replacedFolder(dataFolder_, Replacement::heldElsewhere, lastSaved));
    auto* lock = std::get_if<DataFolderLock>(&taken);
    if (!lock)
        return failure(replacedFolder(dataFolder_, Replacement::notTakenOver, lastSaved));
    if (markedAnswering_)
        lock->markAnswering();
    lock_.reset();
    lock_.emplace(std::move(*lock));
    // The write under way may come from another thread; whoever fills the folder hears of it on
    // this object's own, once the write has ended.
    if (!sameFolder)
        QMetaObject::invokeMethod(
            this, [this] { Q_EMIT dataFolderTakenOver(); }, Qt::QueuedConnection);
    return {};
}

std::string SingleInstance::listen(const std::filesystem::path& dataFolder,
                                   const std::filesystem::path& runtimeFolder) {
    socketPrefix_ = socketPrefix(dataFolder);
    givenPathPrefix_ = prefixFor(givenPath(dataFolder));
    server_ = new QLocalServer(this);
    // Only this user may knock: nobody else can make this instance do anything.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::answer);
    if (listenIn(runtimeFolder))
        return socket_.string();
    // The temporary folder stands in only for a runtime folder that cannot be used.
    auto temporary = privateTemporaryFolder();
    if (!temporary)
        unsafeTemporaryFolder_ = temporary.error();
    else if (listenIn(*temporary))
        return socket_.string();
    // Without a socket later instances cannot reach this one, but the lock still keeps them
    // from starting a second model.
    return {};
}

bool SingleInstance::listenIn(const std::filesystem::path& folder) {
    if (folder.empty() || !WynfoldPersistence::createFolders(folder))
        return false;
    // A name of its own, never one another instance may be listening on.
    const auto socket =
        folder / (socketPrefix_ + UUID::random().uuidString().substr(0, 8) + ".socket");
    if (socket.string().size() >= sizeof(sockaddr_un::sun_path) ||
        !server_->listen(QString::fromStdString(socket.string())))
        return false;
    socket_ = socket;
    return true;
}

std::vector<std::filesystem::path>
SingleInstance::pathLockFolders(const std::filesystem::path& runtimeFolder) const {
    const auto folder = socket_.empty() ? runtimeFolder : socket_.parent_path();
    if (folder.empty())
        return {};
    // Where the path leads, and the path as given: a symbolic link that is re-pointed while
    // this instance runs leads a later start to another folder, but not to another path.
    std::vector<std::filesystem::path> folders{folder / (socketPrefix_ + "path")};
    if (givenPathPrefix_ != socketPrefix_)
        folders.push_back(folder / (givenPathPrefix_ + "path"));
    return folders;
}

void SingleInstance::removeEndedInstancesSockets() const {
    if (socket_.empty())
        return;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(socket_.parent_path(), error), end;
         !error && entry != end; entry.increment(error)) {
        const auto name = entry->path().filename().string();
        if (entry->path() != socket_ && name.starts_with(socketPrefix_) &&
            name.ends_with(".socket") && entry->is_socket(error) && isLeftBehind(entry->path()))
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
            // One request per connection; anything but the request closes it unanswered.
            disconnect(connection, &QLocalSocket::readyRead, this, nullptr);
            if (connection->readLine() != activateRequest) {
                connection->disconnectFromServer();
                return;
            }
            Q_EMIT activationRequested();
            if (answering_)
                bringForwardFor(connection);
            else
                waiting_.emplace_back(connection);
        });
    }
}

void SingleInstance::bringForwardFor(QLocalSocket* connection) {
    if (!bringForward_)
        return reply(connection, AlreadyRunning::Answer::broughtForward);
    bringForward_([self = QPointer<SingleInstance>(this),
                   asker = QPointer<QLocalSocket>(connection)](bool shown) {
        // A start that gave up waiting has hung up meanwhile.
        if (self && asker)
            self->reply(asker, shown ? AlreadyRunning::Answer::broughtForward
                                     : AlreadyRunning::Answer::leftBehind);
    });
}

void SingleInstance::reply(QLocalSocket* connection, AlreadyRunning::Answer outcome) {
    const auto& bytes =
        outcome == AlreadyRunning::Answer::broughtForward ? shownAnswer : leftBehindAnswer;
    connection->write(bytes.data(), bytes.size());
    connection->flush();
    connection->disconnectFromServer();
}

} // namespace wynfold
