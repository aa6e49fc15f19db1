// One running Wynfold per data folder: a second one would overwrite the first one's setups.json.
// The first instance holds the data folder's lock (DataFolderLock) and listens for later ones;
// a later one asks it to bring its window forward and does not start a model of its own.
#pragma once

#include "Wynfold/App/DataFolderLock.h"
#include "WynfoldCore/Foundation/Result.h"

#include <QObject>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

class QLocalServer;

namespace wynfold {

// Another instance already runs on the same data folder.
struct AlreadyRunning {
    bool broughtForward = false; // the other instance was asked to show its window and agreed

    // What the second instance tells the user before it exits.
    std::string message() const;
};

class SingleInstance final : public QObject {
    Q_OBJECT

public:
    // Claims `dataFolder` for this process. Its socket goes into `runtimeFolder` (the user's
    // runtime folder, made when missing, or the temporary folder when it cannot be used); it
    // listens before it claims, so that a start at the same moment is answered. When another
    // instance holds the folder, asks that one to come forward, waiting at most `answerTime`.
    static Result<std::unique_ptr<SingleInstance>, AlreadyRunning>
    claim(const std::filesystem::path& dataFolder, const std::filesystem::path& runtimeFolder,
          std::chrono::milliseconds answerTime = std::chrono::seconds(2));

    ~SingleInstance() override;

Q_SIGNALS:
    // Fires when a later instance asked this one to bring its window forward.
    void activationRequested();

private:
    SingleInstance() = default;
    // Listens on a socket of its own in the first folder that takes one; its path, or empty.
    std::string listen(const std::filesystem::path& dataFolder,
                       const std::filesystem::path& runtimeFolder);
    // Removes the sockets that ended instances on the same folder left beside this one's.
    void removeEndedInstancesSockets() const;
    void answer();

    std::optional<DataFolderLock> lock_;
    QLocalServer* server_ = nullptr; // owned through the QObject tree
    std::filesystem::path socket_;
    std::string socketPrefix_; // "wynfold-<folder hash>-", shared by every instance on the folder
};

} // namespace wynfold
