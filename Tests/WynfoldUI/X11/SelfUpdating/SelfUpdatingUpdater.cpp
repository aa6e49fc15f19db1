/*
 * Wires a feed updater, configured from environment variables, to a driver that sits between it
 * and the app's own. Each step of an update reaches the app's driver, and the two points where an
 * update waits for a choice, once found and once ready to install, also get a queued install
 * answer. `start()` queues the first check, and a failure reported to the driver queues another
 * through a hook the updater sets in it. The relaunch setting starts the new program and later
 * ends this one's event loop. Answers, checks and polls all run from timers, so they need that
 * event loop running.
 */
#include "SelfUpdatingUpdater.h"

#include "Wynfold/Runtime/ReplacedProcess.h"
#include "Wynfold/Updates/Feed/InstalledProgram.h"
#include "Wynfold/Updates/UnconfiguredUpdater.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QTimer>
#include <cstdlib>
#include <iostream>
#include <memory>

namespace wynfold {
namespace {

// An unset variable and an empty one both give "", so callers need only test for empty; the null
// from `getenv` must not reach the string's constructor.
std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Forwards every step to the app's own driver and answers "install" wherever it is asked.
class AcceptingDriver final : public UpdateUserDriver {
public:
    explicit AcceptingDriver(UpdateUserDriver& shown)
        : shown_(shown) {}

    void permissionRequested(std::function<void(UpdatePermission)> reply) override {
        // No answer is queued for this question: the reply goes to the app's driver alone, so it
        // can be moved.
        shown_.permissionRequested(std::move(reply));
    }
    void checkStarted(UpdateAction cancellation) override {
        shown_.checkStarted(std::move(cancellation));
    }
    void updateFound(const UpdateItem& item, UpdateState state, UpdateReply reply) override {
        std::cerr << "update found: " << item.displayVersion
                  << (item.informationOnly ? " (information only)" : "") << std::endl;
        // The reply is copied here, not moved, because the timer below needs it too.
        shown_.updateFound(item, state, reply);
        // Answering from the event loop lets this call return first, so the feed updater is not
        // re-entered while it is still reporting the update.
        QTimer::singleShot(0, [reply] { reply(UpdateChoice::install); });
    }
    void releaseNotesArrived(const ReleaseNotesDownload& notes) override {
        shown_.releaseNotesArrived(notes);
    }
    void releaseNotesFailed(const UpdateError& error) override { shown_.releaseNotesFailed(error); }
    void noUpdateFound(const UpdateError& error, UpdateAction acknowledgement) override {
        std::cerr << "no update: " << error.description << std::endl;
        shown_.noUpdateFound(error, std::move(acknowledgement));
    }
    void updateFailed(const UpdateError& error, UpdateAction acknowledgement) override {
        std::cerr << "update failed: " << error.description << std::endl;
        // The app's driver hears of the failure before another check is queued. `noUpdateFound`
        // has no such step: that answer is final.
        shown_.updateFailed(error, std::move(acknowledgement));
        if (refused)
            refused();
    }

    // Called after a failure, so that a check turned away while the app was busy comes again.
    std::function<void()> refused;
    void downloadStarted(UpdateAction cancellation) override {
        shown_.downloadStarted(std::move(cancellation));
    }
    void expectedLengthKnown(std::uint64_t bytes) override { shown_.expectedLengthKnown(bytes); }
    void dataReceived(std::uint64_t bytes) override { shown_.dataReceived(bytes); }
    void extractionStarted() override { shown_.extractionStarted(); }
    void extractionProgressed(double fraction) override { shown_.extractionProgressed(fraction); }
    void readyToInstall(UpdateReply reply) override {
        shown_.readyToInstall(reply);
        // Queued for the same reason as the answer in `updateFound`.
        QTimer::singleShot(0, [reply] { reply(UpdateChoice::install); });
    }
    void installing(bool applicationTerminated, UpdateAction retryTermination) override {
        shown_.installing(applicationTerminated, std::move(retryTermination));
    }
    void installedAndRelaunched(bool relaunched, UpdateAction acknowledgement) override {
        shown_.installedAndRelaunched(relaunched, std::move(acknowledgement));
    }
    void dismissed() override { shown_.dismissed(); }
    void focusRequested() override { shown_.focusRequested(); }

private:
    UpdateUserDriver& shown_;
};

// The feed updater with the accepting driver, checking once it has started.
class SelfUpdatingUpdater final : public Updater {
public:
    SelfUpdatingUpdater(FeedUpdater::Settings settings, UserDefaults& defaults,
                        UpdateUserDriver& shown, UpdaterDelegate& delegate)
        : driver_(shown)
        , feed_(std::move(settings), defaults, driver_, delegate) {
        // Failures are counted over the updater's whole life and never reset: the 60th still
        // queues a check one second later, the 61st does not, so a lasting failure ends the
        // retries. With `feed_` as the timer's context, a check still pending is dropped when the
        // updater is destroyed.
        driver_.refused = [this] {
            if (++refusals_ <= 60)
                QTimer::singleShot(1000, &feed_, [this] { feed_.checkForUpdates(); });
        };
    }

    std::optional<UpdateError> start() override {
        auto error = feed_.start();
        if (error)
            std::cerr << "updater not started: " << error->description << std::endl;
        else
            QTimer::singleShot(0, &feed_, [this] { feed_.checkForUpdates(); });
        return error;
    }
    bool isConfigured() const override { return true; }
    bool canCheckForUpdates() const override { return feed_.canCheckForUpdates(); }
    void checkForUpdates() override { feed_.checkForUpdates(); }
    bool automaticallyChecksForUpdates() const override {
        return feed_.automaticallyChecksForUpdates();
    }
    void setAutomaticallyChecksForUpdates(bool value) override {
        feed_.setAutomaticallyChecksForUpdates(value);
    }
    std::optional<Date> lastUpdateCheckDate() const override { return feed_.lastUpdateCheckDate(); }
    void observeChanges(std::function<void()> changed) override {
        feed_.observeChanges(std::move(changed));
    }

private:
    // Must stay declared before `feed_`, which is given a reference to it: members are built in
    // this order and destroyed in reverse, so the driver outlives the feed updater.
    AcceptingDriver driver_;
    FeedUpdater feed_;
    int refusals_ = 0;
};

// Whether the process `pid` holds a process descriptor, as one waiting for another does.
bool holdsProcessDescriptor(std::int64_t pid) {
    // If the process has ended or its folder can't be read, `error` is set, the loop doesn't run
    // and the answer is false.
    std::error_code error;
    const auto folder = std::filesystem::path("/proc") / std::to_string(pid) / "fd";
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        // Kept apart from `error`: a descriptor closed between the listing and this read is passed
        // over instead of ending the search.
        std::error_code linkError;
        // Linux shows a process descriptor under this link text, whichever process it refers to;
        // the target itself is not checked.
        if (std::filesystem::read_symlink(entry->path(), linkError) == "anon_inode:[pidfd]")
            return true;
    }
    return false;
}

// Starts the new program, then keeps this process (and with it the data folder) until the new
// one, which names its pid in the file the test gave, waits for this one or has ended; at most
// a minute.
void lingeringRelaunch(const std::filesystem::path& executable, const QStringList& arguments) {
    QProcess::startDetached(QString::fromStdString(executable.string()), arguments);
    const auto pidFile = QString::fromStdString(variable("WYNFOLD_TEST_NEW_BUILD_PID"));
    auto* poll = new QTimer(QCoreApplication::instance());
    // Shared, because the count has to last from one tick to the next while the lambda's own
    // captures are const.
    auto polls = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, pidFile, polls] {
        QFile file(pidFile);
        std::optional<std::int64_t> pid;
        // Until the new program has written its pid, the file is missing or empty; `pid` then
        // stays unset and the poll goes on.
        if (file.open(QIODevice::ReadOnly)) {
            bool ok = false;
            const auto value = file.readAll().trimmed().toLongLong(&ok);
            if (ok)
                pid = value;
        }
        const bool newOneSettled =
            pid && (!ReplacedProcess::running(*pid) || holdsProcessDescriptor(*pid));
        // The limit is 60 * 20 = 1200 polls, which at 50 ms each make 60 seconds; the next tick
        // quits even if no pid ever came.
        if (newOneSettled || ++*polls > 60 * 20) {
            poll->stop();
            QCoreApplication::quit();
        }
    });
    poll->start(50);
}

QSslConfiguration trusting(const std::string& certificateFile) {
    auto configuration = QSslConfiguration::defaultConfiguration();
    // Replaces the default authorities instead of adding to them, so only servers vouched for by
    // this file's certificates are accepted.
    configuration.setCaCertificates(
        QSslCertificate::fromPath(QString::fromStdString(certificateFile)));
    return configuration;
}

} // namespace

UpdaterFactory selfUpdatingUpdaterFactory(UserDefaults& defaults) {
    // `defaults` is captured by reference and must still exist when the factory is called. The
    // environment is also read at that call, not when the factory is made.
    return [&defaults](UpdateUserDriver& driver,
                       UpdaterDelegate& delegate) -> std::unique_ptr<Updater> {
        // The new build runs without a feed, so that it does not update itself once more.
        if (variable("WYNFOLD_TEST_UPDATE_FEED").empty())
            return std::make_unique<UnconfiguredUpdater>();
        auto settings =
            installedProgramUpdates({.feedURL = variable("WYNFOLD_TEST_UPDATE_FEED"),
                                     .publicKeyBase64 = variable("WYNFOLD_TEST_UPDATE_KEY")});
        settings.tls = trusting(variable("WYNFOLD_TEST_UPDATE_CERTIFICATE"));
        settings.relaunch = lingeringRelaunch;
        return std::make_unique<SelfUpdatingUpdater>(std::move(settings), defaults, driver,
                                                     delegate);
    };
}

} // namespace wynfold
