/*
 * Turns the updater's callbacks into observable state, and the user's commands into answers to the
 * updater. `InlineUpdateDriver` forwards the steps to `AppUpdates`, which sets phase, message and
 * progress and keeps the callback still to be used: `choice_` while an offer waits for an answer,
 * `cancellation_` while a check or download can be stopped. A reported step that moves the phase
 * clears both first, so a late click cannot answer an earlier step. A relaunch requested while the
 * workspace is busy is kept in a `RelaunchWait`, which polls on the clock until the workspace is
 * free or the wait is cancelled.
 */
#include "Wynfold/Updates/AppUpdates.h"

#include <QPointer>
#include <QStringDecoder>
#include <QUrl>
#include <algorithm>
#include <cmath>

namespace wynfold {

namespace {

constexpr const char* busyErrorDomain = "app.wynfold.updates";
constexpr const char* informationOnlyMessage =
    "This version needs a manual download from the publisher.";

// The scheme must read "https" exactly, and the page must name a host.
bool isHttpsPage(const std::string& address) {
    const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    return address.starts_with("https:") && url.isValid() && !url.host().isEmpty();
}

} // namespace

// Hands every step of the updater to its owner. It holds the owner weakly: a step that arrives
// after the wrapper is gone does nothing, except that acknowledgements are still sent and the
// permission question is still answered.
class InlineUpdateDriver final : public UpdateUserDriver {
public:
    QPointer<AppUpdates> owner;

    void permissionRequested(std::function<void(UpdatePermission)> reply) override {
        // Checks start only from the panel or the menu, and never on the updater's own schedule
        // unless the user turns automatic checks on there.
        reply(UpdatePermission{});
    }
    void checkStarted(UpdateAction cancellation) override {
        if (owner)
            owner->checking(std::move(cancellation));
    }
    void updateFound(const UpdateItem& item, UpdateState state, UpdateReply reply) override {
        if (owner)
            owner->found(item, state, std::move(reply));
    }
    void releaseNotesArrived(const ReleaseNotesDownload& notes) override {
        if (owner)
            owner->notes(notes);
    }
    void releaseNotesFailed(const UpdateError&) override {
        if (owner)
            owner->notesUnavailable();
    }
    void noUpdateFound(const UpdateError& error, UpdateAction acknowledgement) override {
        if (owner)
            owner->finish(error, AppUpdates::Phase::current);
        // Phase and message are already set here, so whatever the acknowledgement sets off finds
        // the result in place.
        acknowledgement();
    }
    void updateFailed(const UpdateError& error, UpdateAction acknowledgement) override {
        if (owner)
            owner->finish(error, AppUpdates::Phase::failed);
        acknowledgement();
    }
    void downloadStarted(UpdateAction cancellation) override {
        if (owner)
            owner->downloading(std::move(cancellation));
    }
    void expectedLengthKnown(std::uint64_t bytes) override {
        if (owner)
            owner->expectBytes(bytes);
    }
    void dataReceived(std::uint64_t bytes) override {
        if (owner)
            owner->receiveBytes(bytes);
    }
    void extractionStarted() override {
        if (owner)
            owner->extracting();
    }
    void extractionProgressed(double fraction) override {
        if (owner)
            owner->extractionProgress(fraction);
    }
    void readyToInstall(UpdateReply reply) override {
        if (owner)
            owner->ready(std::move(reply));
    }
    void installing(bool, UpdateAction) override {
        if (owner)
            owner->installing();
    }
    void installedAndRelaunched(bool, UpdateAction acknowledgement) override {
        if (owner)
            owner->installed();
        acknowledgement();
    }
    void dismissed() override {
        if (owner)
            owner->dismiss();
    }
    void focusRequested() override {
        if (owner)
            owner->focusSettings();
    }
};

// A relaunch put off while the workspace is busy. It holds the wrapper weakly and the relaunch
// strongly, so a relaunch still happens when the wrapper is gone.
struct RelaunchWait {
    // Must outlive the wait, since a poll can still come after the wrapper is gone.
    platform::MonotonicClock& clock;
    QPointer<AppUpdates> owner;
    UpdateAction relaunch;
    // The pending poll, replaced at each round so that `cancelRestartWait` stops the latest one.
    platform::MonotonicClock::TimerID timer = 0;
    bool cancelled = false;
};

namespace {

// Relaunches once the workspace is free or the wrapper is gone, and otherwise schedules itself
// again. The timer's action holds `wait`, which keeps it alive between polls even when the wrapper
// no longer does.
void pollRelaunch(const std::shared_ptr<RelaunchWait>& wait) {
    if (wait->cancelled)
        return;
    if (wait->owner && wait->owner->workspaceIsBusy()) {
        wait->timer = wait->clock.schedule(wait->clock.now() +
                                               platform::seconds(AppUpdates::relaunchPollSeconds),
                                           [wait] { pollRelaunch(wait); });
        return;
    }
    wait->relaunch();
}

} // namespace

AppUpdates::AppUpdates(platform::MonotonicClock& clock, const UpdaterFactory& makeUpdater,
                       QObject* parent)
    : QObject(parent)
    , clock_(clock)
    , driver_(std::make_unique<InlineUpdateDriver>()) {
    // Set before the updater is made, so that no step can reach a driver without an owner.
    driver_->owner = this;
    updater_ = makeUpdater(*driver_, *this);
    const QPointer<AppUpdates> self(this);
    // The callback goes through a `QPointer`, so a change reported after this object is gone
    // touches nothing.
    updater_->observeChanges([self] {
        if (self)
            self->readUpdaterValues();
    });
    readUpdaterValues();
}

AppUpdates::~AppUpdates() {
    // The updater holds the driver and this delegate: it must go before either.
    updater_.reset();
}

// The updater remains the source of these values; the observable copies let the views hear of a
// change.
void AppUpdates::readUpdaterValues() {
    setCanCheckForUpdates(updater_->canCheckForUpdates());
    setAutomaticallyChecksValue(updater_->automaticallyChecksForUpdates());
    setLastCheckDate(updater_->lastUpdateCheckDate());
}

// Does nothing after a success. A failure leaves `started_` false and its text in the startup
// error, so a later call tries again and clears the text if it succeeds.
void AppUpdates::start() {
    if (hasStarted())
        return;
    if (const auto error = updater_->start()) {
        setStartupError("Update checks are unavailable. " + error->description);
        return;
    }
    started_.setValue(true);
    setStartupError(std::nullopt);
    readUpdaterValues();
}

// `focusSettings` comes before the tests, so it happens even when a busy workspace, a waiting
// relaunch or a failed start ends the request here.
void AppUpdates::checkForUpdates() {
    focusSettings();
    if (workspaceIsBusy())
        return;
    if (isWaitingToRestart())
        return;
    start();
    if (!hasStarted())
        return;
    if (updater_->canCheckForUpdates())
        updater_->checkForUpdates();
}

bool AppUpdates::isConfigured() const {
    return updater_->isConfigured();
}

bool AppUpdates::canRequestCheck() const {
    // An updater that failed to start is tried again by the next check, so the command stays
    // available for it; only a build without a feed has nothing to retry.
    if (!hasStarted())
        return updater_->isConfigured();
    return canCheckForUpdates();
}

// Answers the current offer with install, at most once. A busy workspace leaves the offer in place
// for a later try, and an information-only update is not accepted at all.
void AppUpdates::acceptUpdate() {
    if (workspaceIsBusy())
        return;
    if (informationOnly_)
        return;
    if (!choice_)
        return;
    // Emptied before the call, so a second click finds nothing and a new offer made from inside
    // the reply is not overwritten.
    const auto reply = std::exchange(choice_, nullptr);
    // An offer in `available` moves to `downloading`; one in `ready` has no download ahead and
    // moves to `installing`. This is set before the reply, whose own steps may move the phase on.
    setPhase(phase() == Phase::ready || alreadyInstalling_ ? Phase::installing
                                                           : Phase::downloading);
    setProgress(std::nullopt);
    setMessage(std::nullopt);
    reply(UpdateChoice::install);
}

// Stops a check or download if one can be stopped, else turns down a waiting offer; with neither
// callback held it does nothing.
void AppUpdates::cancelUpdate() {
    if (cancellation_) {
        // Read before the phase is reset, since the message depends on it.
        const bool wasChecking = phase() == Phase::checking;
        // A copy, because `clearActions` empties the member. The call comes last, so that state
        // reported from inside it stands.
        const auto cancel = cancellation_;
        clearActions();
        setPhase(Phase::idle);
        setMessage(wasChecking ? "Update check cancelled." : "Download cancelled.");
        cancel();
        return;
    }
    if (choice_) {
        // An update that is ready or already being installed is answered with `skip`; one merely
        // available is dismissed without a message.
        const bool skips = phase() == Phase::ready || alreadyInstalling_;
        const auto reply = choice_;
        clearActions();
        setPhase(Phase::idle);
        if (skips) {
            setMessage("Update cancelled.");
            reply(UpdateChoice::skip);
        } else {
            setMessage(std::nullopt);
            reply(UpdateChoice::dismiss);
        }
    }
}

void AppUpdates::setAutomaticallyChecks(bool value) {
    if (!hasStarted())
        return;
    updater_->setAutomaticallyChecksForUpdates(value);
    // Reads the setting back, so the views show what the updater kept rather than what was asked
    // for.
    setAutomaticallyChecksValue(updater_->automaticallyChecksForUpdates());
}

// True from the offer to the installation. `checking` does not count, so `dismiss` tests for it
// separately. The switch has no default label, which lets a compiler warn when a new phase is not
// handled.
bool AppUpdates::hasPendingUpdate() const {
    switch (phase()) {
    case Phase::available:
    case Phase::downloading:
    case Phase::extracting:
    case Phase::ready:
    case Phase::installing:
        return true;
    case Phase::idle:
    case Phase::checking:
    case Phase::current:
    case Phase::failed:
    case Phase::complete:
        return false;
    }
    return false;
}

// MARK: the steps the driver reports

void AppUpdates::clearActions() {
    // Dropping a callback does not call it: one that must still be answered has to be taken out
    // first, as `cancelUpdate` does.
    choice_ = nullptr;
    cancellation_ = nullptr;
    setCanCancel(false);
}

// Clears what an earlier check left in the notes, link, message and progress; the version stays
// until `found` replaces it.
void AppUpdates::checking(UpdateAction cancellation) {
    clearActions();
    setPhase(Phase::checking);
    setMessage(std::nullopt);
    setReleaseNotes({});
    setInformationURL(std::nullopt);
    setProgress(std::nullopt);
    cancellation_ = std::move(cancellation);
    // Raised only together with a stored cancellation; an offer held in `choice_` leaves it false,
    // though `cancelUpdate` can decline it.
    setCanCancel(true);
}

void AppUpdates::found(const UpdateItem& item, UpdateState state, UpdateReply reply) {
    clearActions();
    setVersion(item.displayVersion);
    informationOnly_ = item.informationOnly;
    const bool httpsPage = item.informationURL && isHttpsPage(*item.informationURL);
    setInformationURL(item.informationOnly && httpsPage ? item.informationURL : std::nullopt);
    alreadyInstalling_ = state.installing;
    // An update already being installed skips the download and is offered as ready at once.
    setPhase(alreadyInstalling_ ? Phase::ready : Phase::available);
    setMessage(informationOnly_ ? std::optional<std::string>(informationOnlyMessage)
                                : std::nullopt);
    // A missing description gives empty notes, and a format other than exactly `plain-text` is
    // read as HTML.
    setReleaseNotes(readableNotes(item.description.value_or(""),
                                  item.descriptionFormat == "plain-text" ? NotesFormat::plainText
                                                                         : NotesFormat::html));
    // Stored only after `clearActions`, which would have dropped it.
    choice_ = std::move(reply);
    setProgress(std::nullopt);
}

void AppUpdates::notes(const ReleaseNotesDownload& download) {
    // Stateless, so a character cut off at the end counts as an error instead of being kept for a
    // next piece.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The `QString` type matters: the decoder's call returns a lazy object that decodes on
    // conversion, so with `auto` the error check would come too early.
    const QString text = decoder(
        QByteArrayView(download.bytes.data(), static_cast<qsizetype>(download.bytes.size())));
    if (decoder.hasError()) {
        setReleaseNotes("Release notes could not be displayed.");
        return;
    }
    // `text/HTML; charset=utf-8` counts as HTML. A missing type means plain text, the opposite of
    // the default in `found`.
    const bool html =
        download.mimeType && QString::fromStdString(*download.mimeType).toLower().contains("html");
    setReleaseNotes(
        readableNotes(text.toStdString(), html ? NotesFormat::html : NotesFormat::plainText));
}

void AppUpdates::notesUnavailable() {
    setReleaseNotes("Release notes are unavailable right now.");
}

// The common end of a check without a find and of a failure; only the phase passed in differs.
void AppUpdates::finish(const UpdateError& error, Phase end) {
    clearActions();
    setPhase(end);
    setMessage(error.userText());
    setProgress(std::nullopt);
}

void AppUpdates::downloading(UpdateAction cancellation) {
    clearActions();
    setPhase(Phase::downloading);
    setMessage(std::nullopt);
    // Without this reset a second download would start with the bytes of the first.
    expectedBytes_ = 0;
    receivedBytes_ = 0;
    setProgress(std::nullopt);
    cancellation_ = std::move(cancellation);
    setCanCancel(true);
}

void AppUpdates::expectBytes(std::uint64_t bytes) {
    expectedBytes_ = static_cast<double>(bytes);
    updateDownloadProgress();
}

void AppUpdates::receiveBytes(std::uint64_t bytes) {
    // `bytes` is the size of the piece just received, not a running total.
    receivedBytes_ += static_cast<double>(bytes);
    updateDownloadProgress();
}

void AppUpdates::updateDownloadProgress() {
    // An expected length of zero counts as unknown and is never divided by. With 1200 bytes
    // expected, 300 received give 0.25, and 1500 are held at 1.0.
    if (expectedBytes_ > 0)
        setProgress(std::min(receivedBytes_ / expectedBytes_, 1.0));
    else
        setProgress(std::nullopt);
}

void AppUpdates::extracting() {
    // Drops the download's cancellation, so extraction cannot be stopped through `cancelUpdate`.
    clearActions();
    setPhase(Phase::extracting);
    setProgress(std::nullopt);
}

void AppUpdates::extractionProgress(double value) {
    // `std::clamp` would let NaN through, because comparisons with it are false. Infinity is
    // treated as unknown too, while 1.2 becomes 1.0.
    if (!std::isfinite(value)) {
        setProgress(std::nullopt);
        return;
    }
    setProgress(std::clamp(value, 0.0, 1.0));
}

void AppUpdates::ready(UpdateReply reply) {
    clearActions();
    setPhase(Phase::ready);
    setProgress(std::nullopt);
    // A second decision, separate from the one that started the download: accepting now leads to
    // `installing`.
    choice_ = std::move(reply);
}

void AppUpdates::installing() {
    clearActions();
    setPhase(Phase::installing);
    setProgress(std::nullopt);
}

void AppUpdates::installed() {
    clearActions();
    setPhase(Phase::complete);
    setMessage("Update installed.");
}

void AppUpdates::dismiss() {
    clearActions();
    // Drops the postponed relaunch without running it.
    cancelRestartWait();
    setWaitingToRestart(false);
    // The phases `current`, `failed` and `complete` are kept, so a result stays readable after the
    // updater closes its session.
    if (phase() == Phase::checking || hasPendingUpdate())
        setPhase(Phase::idle);
}

// MARK: UpdaterDelegate

std::optional<UpdateError> AppUpdates::mayPerformUpdateCheck() {
    if (!workspaceIsBusy())
        return std::nullopt;
    return UpdateError{.domain = busyErrorDomain,
                       .code = 1,
                       .description =
                           "Finish your current task in Wynfold before checking for updates."};
}

// Returning false leaves the relaunch to the caller and drops the callback unused; returning true
// means the wait now holds it and runs it later.
bool AppUpdates::postponeRelaunch(UpdateAction relaunch) {
    if (!workspaceIsBusy())
        return false;
    setWaitingToRestart(true);
    // An earlier wait is ended first, its relaunch dropped, so that two polls do not run side by
    // side.
    cancelRestartWait();
    restartTask_ = std::make_shared<RelaunchWait>(
        RelaunchWait{.clock = clock_, .owner = this, .relaunch = std::move(relaunch)});
    // The first look comes at the clock's next turn, as a task started now would take it.
    restartTask_->timer =
        clock_.schedule(clock_.now(), [wait = restartTask_] { pollRelaunch(wait); });
    return true;
}

void AppUpdates::cancelRestartWait() {
    if (!restartTask_)
        return;
    // The timer's action shares the wait, so resetting the pointer alone would not end it; the
    // flag also stops a poll that runs despite the cancelled timer.
    restartTask_->cancelled = true;
    clock_.cancelTimer(restartTask_->timer);
    restartTask_.reset();
}

// MARK: observable setters: a write that changes nothing notifies nobody.

void AppUpdates::setPhase(Phase value) {
    phase_.setValue(value);
}
void AppUpdates::setCanCheckForUpdates(bool value) {
    canCheckForUpdates_.setValue(value);
}
void AppUpdates::setAutomaticallyChecksValue(bool value) {
    automaticallyChecks_.setValue(value);
}
void AppUpdates::setLastCheckDate(std::optional<Date> value) {
    lastCheckDate_.setValue(value);
}
void AppUpdates::setStartupError(std::optional<std::string> value) {
    startupError_.setValue(std::move(value));
}
void AppUpdates::setMessage(std::optional<std::string> value) {
    message_.setValue(std::move(value));
}
void AppUpdates::setVersion(std::string value) {
    version_.setValue(std::move(value));
}
void AppUpdates::setReleaseNotes(std::string value) {
    releaseNotes_.setValue(std::move(value));
}
void AppUpdates::setInformationURL(std::optional<std::string> value) {
    informationURL_.setValue(std::move(value));
}
void AppUpdates::setProgress(std::optional<double> value) {
    // `nullopt` means that no fraction is known, which is not the same as 0.0.
    progress_.setValue(value);
}
void AppUpdates::setCanCancel(bool value) {
    canCancel_.setValue(value);
}
void AppUpdates::setWaitingToRestart(bool value) {
    isWaitingToRestart_.setValue(value);
}

} // namespace wynfold
