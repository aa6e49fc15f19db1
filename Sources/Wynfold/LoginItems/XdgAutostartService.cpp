#include "Wynfold/LoginItems/XdgAutostartService.h"

#include "WynfoldCore/Settings/AutostartEntry.h"
#include "WynfoldCore/Storage/FileReading.h"
#include "WynfoldCore/Storage/WynfoldPersistence.h"

#include <QTimer>
#include <qcoro/qcorotimer.h>
#include <system_error>
#include <unistd.h>

namespace wynfold {
namespace {

// The change happens on a later turn of the event loop, as the desktop's own services answer,
// so that a second request made meanwhile meets the caller's "updating" state.
QCoro::Task<> nextTurn() {
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(0);
    co_await qCoro(timer).waitForTimeout();
}

} // namespace

XdgAutostartService::XdgAutostartService(std::filesystem::path autostartFolder,
                                         ProgramPath programPath)
    : folder_(std::move(autostartFolder))
    , programPath_(std::move(programPath)) {}

std::optional<std::filesystem::path> XdgAutostartService::runningProgram() {
    std::error_code error;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    // The kernel marks a program file removed since the start as "… (deleted)".
    if (error || !path.is_absolute() || ::access(path.c_str(), X_OK) != 0)
        return std::nullopt;
    return path;
}

std::filesystem::path XdgAutostartService::entryFile() const {
    return folder_ / AutostartEntry::fileName;
}

LoginItemStatus XdgAutostartService::status() {
    if (!programPath_())
        return LoginItemStatus::notFound;
    const auto stored = readWholeFile(entryFile(), smallStoredFileLimit);
    // An entry that is there but cannot be read still starts something at login; a link to
    // nothing starts nothing.
    if (!stored)
        return stored.error().kind == FileReadError::Kind::danglingLink
                   ? AutostartEntry::status(std::nullopt)
                   : LoginItemStatus::enabled;
    return AutostartEntry::status(stored.value());
}

QCoro::Task<std::optional<std::string>> XdgAutostartService::registerApp() {
    co_await nextTurn();
    const auto program = programPath_();
    if (!program)
        co_return std::string("Wynfold cannot find its own program file.");
    if (auto refused = AutostartEntry::refusal(program->string()))
        co_return refused;
    const auto written =
        WynfoldPersistence::writeBytes(AutostartEntry::text(program->string()), entryFile());
    if (!written)
        co_return written.error().reason();
    co_return std::nullopt;
}

std::optional<std::string> XdgAutostartService::makeStartupFolder() {
    if (auto made = WynfoldPersistence::createFolders(folder_); !made)
        return made.error().reason();
    return std::nullopt;
}

QCoro::Task<std::optional<std::string>> XdgAutostartService::unregisterApp() {
    co_await nextTurn();
    std::error_code error;
    std::filesystem::remove(entryFile(), error);
    if (error)
        co_return error.message() + ".";
    co_return std::nullopt;
}

} // namespace wynfold
