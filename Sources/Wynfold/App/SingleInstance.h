// One running Wynfold per data folder: a second one would overwrite the first one's setups.json.
// The first instance holds the data folder's lock (DataFolderLock) and listens for later ones;
// a later one asks it to bring its window forward and does not start a model of its own. No
// instance runs without the lock: when the folder cannot be locked, the start is refused. It
// also holds locks for the folder's path in the runtime folder, for the path as given and for
// where it leads, so that a start on a folder put in place of its renamed one, or reached through
// a symbolic link re-pointed meanwhile, finds it; and each write asks it whether the folder that
// write holds open is still the one it locked.
#pragma once

#include "Wynfold/App/DataFolderLock.h"
#include "WynfoldCore/Foundation/Result.h"

#include <QObject>
#include <QPointer>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

class QLocalServer;
class QLocalSocket;

namespace wynfold {

// Another instance already runs on the same data folder.
struct AlreadyRunning {
    enum class Answer {
        notAnswering,   // it gave no answer in time
        broughtForward, // its window came to the user: shown, on the user's Desktop, active
        leftBehind,     // it answered, but the window manager did not bring its window forward
    };
    Answer answer = Answer::notAnswering;

    // What the second instance tells the user before it exits.
    std::string message() const;
};

// The data folder cannot be locked, so no instance may run on it.
struct DataFolderUnavailable {
    std::string sentence; // what is wrong, and what to remove

    std::string message() const { return sentence; }
};

// Another instance runs on the same data folder, but it cannot be reached: without a runtime
// folder, later starts meet it in a folder of the user's own in the temporary folder, and the
// one found there cannot be used safely.
struct UnsafeTemporaryFolder {
    std::filesystem::path folder;
    std::string why;          // "is open to other users", "is a symbolic link", …
    bool ownedByUser = false; // the user may remove it

    // What is unsafe, why, and what to do.
    std::string message() const;
};

// Why a start does not run a model of its own.
using InstanceRefusal = std::variant<AlreadyRunning, DataFolderUnavailable, UnsafeTemporaryFolder>;
std::string messageOf(const InstanceRefusal& refusal);

// How long a later start waits for the running instance's answer.
struct InstancePatience {
    // Once the running instance answers later starts.
    std::chrono::milliseconds answer = std::chrono::seconds(5);
    // While it is still starting, counted from the request: a start can take long on a
    // busy machine, and only an instance that never gets there does not answer.
    std::chrono::milliseconds starting = std::chrono::seconds(60);
};

class SingleInstance final : public QObject {
    Q_OBJECT

public:
    // Claims `dataFolder` for this process. Its socket and the locks of the folder's path go into
    // `runtimeFolder` (the user's runtime folder, made when missing), or, when that cannot be
    // used, into a folder of the user's own in the temporary folder, which nobody else may have
    // made or entered; it listens before it claims, so that a start at the same moment is
    // answered. When another instance holds the folder, asks that one to come forward, waiting
    // as `patience` says; when that one ends meanwhile, claims the folder again.
    static Result<std::unique_ptr<SingleInstance>, InstanceRefusal>
    claim(const std::filesystem::path& dataFolder, const std::filesystem::path& runtimeFolder,
          InstancePatience patience = {});

    ~SingleInstance() override;

    // Answers later starts from now on, those that asked while this one was starting as well:
    // call once the window they would bring forward exists.
    void answerRequests();

    // Whether this instance may write into the folder that a write into its data folder holds
    // open as `folderDescriptor` (`DataFolderConfirmation`). A folder renamed or removed while
    // this instance runs leaves its lock behind, and what stands at the path then is not this
    // instance's: it takes that folder over when no other instance holds it and it holds no
    // saved setups, which a write would replace. Otherwise the answer is the sentence that tells
    // the user why nothing is written. Safe from any thread.
    Result<void, std::string> confirmDataFolder(int folderDescriptor);

    // Brings the window forward for a later start and calls its argument, once, with whether
    // the user now sees it; that is the later start's answer. Without one, a request is answered
    // as brought forward.
    using BringForward = std::function<void(std::function<void(bool shown)> answer)>;
    void setBringForward(BringForward bring) { bringForward_ = std::move(bring); }

Q_SIGNALS:
    // Fires when a later instance asked this one to bring its window forward, also while this
    // one is still starting and brings it forward only once it answers.
    void activationRequested();
    // Fires on this object's thread after a write took over a folder put in place of this
    // instance's own: that folder holds nothing yet of what the app keeps there but that write.
    void dataFolderTakenOver();

private:
    SingleInstance() = default;
    // Listens on a socket of its own in the runtime folder, or else in a folder of the user's
    // own in the temporary folder; its path, or empty.
    std::string listen(const std::filesystem::path& dataFolder,
                       const std::filesystem::path& runtimeFolder);
    // Whether this instance listens on a socket of its own in `folder` now.
    bool listenIn(const std::filesystem::path& folder);
    // Where the locks of the data folder's path go: beside the socket; none without a place.
    std::vector<std::filesystem::path>
    pathLockFolders(const std::filesystem::path& runtimeFolder) const;
    // Removes the sockets that ended instances on the same folder left beside this one's.
    void removeEndedInstancesSockets() const;
    void answer();
    // Brings the window forward for the later start on `connection` and answers it.
    void bringForwardFor(QLocalSocket* connection);
    // `outcome` is broughtForward or leftBehind: this instance answers in time.
    void reply(QLocalSocket* connection, AlreadyRunning::Answer outcome);

    std::filesystem::path dataFolder_;
    // Guards `lock_`, which a write on another thread may replace.
    std::mutex lockMutex_;
    std::optional<DataFolderLock> lock_;
    // Held in the runtime folder for the data folder's path, not for the folder found there:
    // a start on a folder put in place of a renamed one meets this instance all the same.
    std::vector<DataFolderLock> pathLocks_;
    std::string address_;
    bool markedAnswering_ = false;   // guarded by `lockMutex_`
    QLocalServer* server_ = nullptr; // owned through the QObject tree
    std::filesystem::path socket_;
    // Why the temporary folder could not stand in for the runtime folder, when it was needed.
    std::optional<UnsafeTemporaryFolder> unsafeTemporaryFolder_;
    std::string socketPrefix_; // "wynfold-<folder hash>-", shared by every instance on the folder
    std::string givenPathPrefix_; // the same for the data folder's path as given
    bool answering_ = false;
    BringForward bringForward_;
    std::vector<QPointer<QLocalSocket>> waiting_; // asked while this one was starting
};

} // namespace wynfold
