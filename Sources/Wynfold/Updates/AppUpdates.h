// The one object through which the app checks for, downloads and installs new versions of
// itself. It drives an updater, answers its questions (no check and no relaunch while the
// workspace is busy), receives every step through an in-window user driver and turns them into
// observable properties with one phase, which the Software-updates panel shows.
#pragma once

#include "Platform/Time/MonotonicClock.h"
#include "Wynfold/Runtime/Observed.h"
#include "Wynfold/Updates/Updater.h"
#include "WynfoldCore/Foundation/Date.h"

#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace wynfold {

class InlineUpdateDriver;
struct RelaunchWait;

class AppUpdates final : public QObject, public UpdaterDelegate {
    Q_OBJECT
    Q_PROPERTY(bool hasStarted READ hasStarted NOTIFY hasStartedChanged)
    Q_PROPERTY(Phase phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(bool canCheckForUpdates READ canCheckForUpdates NOTIFY canCheckForUpdatesChanged)
    Q_PROPERTY(bool automaticallyChecks READ automaticallyChecks NOTIFY automaticallyChecksChanged)
    Q_PROPERTY(
        std::optional<wynfold::Date> lastCheckDate READ lastCheckDate NOTIFY lastCheckDateChanged)
    Q_PROPERTY(std::optional<std::string> startupError READ startupError NOTIFY startupErrorChanged)
    Q_PROPERTY(std::optional<std::string> message READ message NOTIFY messageChanged)
    Q_PROPERTY(std::string version READ version NOTIFY versionChanged)
    Q_PROPERTY(std::string releaseNotes READ releaseNotes NOTIFY releaseNotesChanged)
    Q_PROPERTY(
        std::optional<std::string> informationURL READ informationURL NOTIFY informationURLChanged)
    Q_PROPERTY(std::optional<double> progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(bool canCancel READ canCancel NOTIFY canCancelChanged)
    Q_PROPERTY(bool isWaitingToRestart READ isWaitingToRestart NOTIFY isWaitingToRestartChanged)

public:
    // Where the current update attempt stands.
    enum class Phase {
        idle,
        checking,
        available,
        downloading,
        extracting,
        ready,
        installing,
        current,
        failed,
        complete
    };
    Q_ENUM(Phase)

    // Release notes are cut to this many characters as the user sees them.
    static constexpr int releaseNotesLimit = 20000;
    // How often a postponed relaunch asks again whether the workspace is free.
    static constexpr double relaunchPollSeconds = 0.25;

    // Creates the driver, then the updater from `makeUpdater` (not started yet). Waits before a
    // relaunch run on `clock`, which outlives the wrapper.
    AppUpdates(platform::MonotonicClock& clock, const UpdaterFactory& makeUpdater,
               QObject* parent = nullptr);
    ~AppUpdates() override;

    // Asked before every check, accept and relaunch; set by the model.
    std::function<bool()> workspaceIsBusy = [] { return false; };
    // Switches the main window to Settings, General; set by the model.
    std::function<void()> focusSettings = [] {};

    // MARK: for the model and the menus
    // Starts the updater once; a failure is kept in `startupError`, and a later check retries.
    void start();
    // A check the user asked for: brings Settings forward, then starts the updater if needed
    // and asks it to check, unless the workspace is busy or a relaunch is waiting.
    void checkForUpdates();
    bool hasStarted() const { return started_.value(); }
    // Whether this build has an update feed at all: fixed for the run, so nothing to follow.
    bool isConfigured() const;
    // Whether "Check for updates" can do something now, the busy workspace aside: the updater
    // can check, or it has not started and a check would try starting it again.
    bool canRequestCheck() const;

    // MARK: for the panel
    void acceptUpdate();
    void cancelUpdate();
    void setAutomaticallyChecks(bool value);
    // An update is found and not yet installed or put off.
    bool hasPendingUpdate() const;

    Phase phase() const { return phase_.value(); }
    bool canCheckForUpdates() const { return canCheckForUpdates_.value(); }
    bool automaticallyChecks() const { return automaticallyChecks_.value(); }
    const std::optional<Date>& lastCheckDate() const { return lastCheckDate_.value(); }
    const std::optional<std::string>& startupError() const { return startupError_.value(); }
    const std::optional<std::string>& message() const { return message_.value(); }
    const std::string& version() const { return version_.value(); }
    // Plain text: never show it as markup.
    const std::string& releaseNotes() const { return releaseNotes_.value(); }
    // The https download page of an information-only update.
    const std::optional<std::string>& informationURL() const { return informationURL_.value(); }
    // 0 to 1; none while the size of the running step is unknown.
    std::optional<double> progress() const { return progress_.value(); }
    bool canCancel() const { return canCancel_.value(); }
    bool isWaitingToRestart() const { return isWaitingToRestart_.value(); }

    // MARK: the steps the driver reports
    void checking(UpdateAction cancellation);
    void found(const UpdateItem& item, UpdateState state, UpdateReply reply);
    void notes(const ReleaseNotesDownload& download);
    void notesUnavailable();
    // `end` is `current` when no update was found, else `failed`.
    void finish(const UpdateError& error, Phase end);
    void downloading(UpdateAction cancellation);
    void expectBytes(std::uint64_t bytes);
    void receiveBytes(std::uint64_t bytes);
    void updateDownloadProgress();
    void extracting();
    void extractionProgress(double value);
    void ready(UpdateReply reply);
    void installing();
    void installed();
    void dismiss();
    void clearActions();

    enum class NotesFormat { plainText, html };

    // An update's description or downloaded notes as plain text: cut to `releaseNotesLimit`
    // characters, tags removed (scripts and styles with their content) and six entities
    // decoded when written in HTML, then trimmed.
    static std::string readableNotes(std::string_view text, NotesFormat format);

    // MARK: UpdaterDelegate
    std::optional<UpdateError> mayPerformUpdateCheck() override;
    bool postponeRelaunch(UpdateAction relaunch) override;

Q_SIGNALS:
    // Each fires when its property takes a different value.
    void hasStartedChanged();
    void phaseChanged();
    void canCheckForUpdatesChanged();
    void automaticallyChecksChanged();
    void lastCheckDateChanged();
    void startupErrorChanged();
    void messageChanged();
    void versionChanged();
    void releaseNotesChanged();
    void informationURLChanged();
    void progressChanged();
    void canCancelChanged();
    void isWaitingToRestartChanged();

private:
    void readUpdaterValues();
    void cancelRestartWait();
    void setPhase(Phase value);
    void setCanCheckForUpdates(bool value);
    void setAutomaticallyChecksValue(bool value);
    void setLastCheckDate(std::optional<Date> value);
    void setStartupError(std::optional<std::string> value);
    void setMessage(std::optional<std::string> value);
    void setVersion(std::string value);
    void setReleaseNotes(std::string value);
    void setInformationURL(std::optional<std::string> value);
    void setProgress(std::optional<double> value);
    void setCanCancel(bool value);
    void setWaitingToRestart(bool value);

    platform::MonotonicClock& clock_;
    // Declared before the updater, which holds it: the updater goes first.
    std::unique_ptr<InlineUpdateDriver> driver_;
    std::unique_ptr<Updater> updater_;
    std::shared_ptr<RelaunchWait> restartTask_;
    Observed<bool> started_{*this, &AppUpdates::hasStartedChanged, false};
    UpdateReply choice_;
    UpdateAction cancellation_;
    double expectedBytes_ = 0;
    double receivedBytes_ = 0;
    bool informationOnly_ = false;
    bool alreadyInstalling_ = false;

    Observed<Phase> phase_{*this, &AppUpdates::phaseChanged, Phase::idle};
    Observed<bool> canCheckForUpdates_{*this, &AppUpdates::canCheckForUpdatesChanged, false};
    Observed<bool> automaticallyChecks_{*this, &AppUpdates::automaticallyChecksChanged, false};
    Observed<std::optional<Date>> lastCheckDate_{*this, &AppUpdates::lastCheckDateChanged};
    Observed<std::optional<std::string>> startupError_{*this, &AppUpdates::startupErrorChanged};
    Observed<std::optional<std::string>> message_{*this, &AppUpdates::messageChanged};
    Observed<std::string> version_{*this, &AppUpdates::versionChanged};
    Observed<std::string> releaseNotes_{*this, &AppUpdates::releaseNotesChanged};
    Observed<std::optional<std::string>> informationURL_{*this, &AppUpdates::informationURLChanged};
    Observed<std::optional<double>> progress_{*this, &AppUpdates::progressChanged};
    Observed<bool> canCancel_{*this, &AppUpdates::canCancelChanged, false};
    Observed<bool> isWaitingToRestart_{*this, &AppUpdates::isWaitingToRestartChanged, false};
};

} // namespace wynfold
