// One running Wynfold per data folder: a second one would overwrite the first one's setups.json.
// The first instance holds a lock and listens for later ones; a later one asks it to bring its
// window forward and does not start a model of its own.
#pragma once

#include "WynfoldCore/Foundation/Result.h"

#include <QLockFile>
#include <QObject>
#include <chrono>
#include <filesystem>
#include <memory>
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
    // Claims `dataFolder` for this process, keeping the lock and the socket in `runtimeFolder`
    // (the user's runtime folder). When another instance holds it, asks that one to come
    // forward, waiting at most `answerTime` for its answer.
    static Result<std::unique_ptr<SingleInstance>, AlreadyRunning>
    claim(const std::filesystem::path& dataFolder, const std::filesystem::path& runtimeFolder,
          std::chrono::milliseconds answerTime = std::chrono::seconds(2));

    ~SingleInstance() override;

Q_SIGNALS:
    // Fires when a later instance asked this one to bring its window forward.
    void activationRequested();

private:
    SingleInstance(std::unique_ptr<QLockFile> lock, std::filesystem::path socket);
    bool listen();
    void answer();

    std::unique_ptr<QLockFile> lock_;
    std::filesystem::path socket_;
    QLocalServer* server_ = nullptr; // owned through the QObject tree
};

} // namespace wynfold
