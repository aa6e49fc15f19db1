/*
 * Carries one update attempt at a time from feed to relaunch, driven by Qt signals and by the
 * user's answers. A check fetches the feed, its arrival leads to parsing, signature check and
 * version comparison, and an accepted offer goes on to download, extraction and installation. The
 * attempt's state lives in busy_, reply_, entry_, archive_ and staged_, which endAttempt releases
 * on failure, cancellation or refusal. Nothing is checked until start has succeeded, since it
 * decodes the key that the signature check uses.
 */
#include "Wynfold/Updates/Feed/FeedUpdater.h"

#include "Wynfold/Updates/Feed/ArchiveCheck.h"
#include "Wynfold/Updates/Feed/SafeExtraction.h"
#include "WynfoldCore/Preferences/UpdatePreferences.h"

#include <QByteArray>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace wynfold {

namespace {

constexpr const char* domain = "app.wynfold.updates";

UpdateError updateError(std::string description,
                        std::optional<std::string> suggestion = std::nullopt) {
    return UpdateError{.domain = domain,
                       .code = 3,
                       .description = std::move(description),
                       .recoverySuggestion = std::move(suggestion)};
}

QNetworkRequest secureRequest(const std::string& address, const QSslConfiguration& tls) {
    QNetworkRequest request(QUrl(QString::fromStdString(address), QUrl::StrictMode));
    request.setSslConfiguration(tls);
    // Redirects may move between https addresses, never down to plain http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    // Qt wants milliseconds here and counts time without any bytes moving, so a slow but steady
    // download is not cut off.
    request.setTransferTimeout(
        static_cast<int>(std::chrono::milliseconds(FeedUpdater::transferTimeout).count()));
    return request;
}

// Redirects have been followed by now, so the scheme tested is that of the final address. A reply
// such as 204 is no error to Qt but still fails here.
bool succeeded(QNetworkReply& reply) {
    return reply.error() == QNetworkReply::NoError &&
           reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200 &&
           reply.url().scheme() == QLatin1String("https");
}

} // namespace

FeedUpdater::FeedUpdater(Settings settings, UserDefaults& defaults, UpdateUserDriver& driver,
                         UpdaterDelegate& delegate)
    : settings_(std::move(settings))
    , defaults_(defaults)
    , driver_(driver)
    , delegate_(delegate) {
    // QTimer counts milliseconds, so 3600 seconds become 3600000. The timer is only set up here;
    // followAutomaticChecks starts it.
    schedule_.setInterval(settings_.automaticCheckIntervalSeconds * 1000);
    connect(&schedule_, &QTimer::timeout, this, [this] { check(CheckKind::scheduled); });
}

FeedUpdater::~FeedUpdater() {
    // Disconnecting comes first because abort emits finished, which would otherwise run
    // feedArrived or downloadFinished on an object being destroyed.
    if (reply_) {
        reply_->disconnect(this);
        reply_->abort();
    }
    cleanUp();
}

// started_ is set only after the address and key have passed, so a failed start can be tried
// again, and a repeated call after success does nothing.
std::optional<UpdateError> FeedUpdater::start() {
    if (started_)
        return std::nullopt;
    if (!settings_.feedURL.starts_with("https://"))
        return updateError("The update feed must be an HTTPS address.");
    // Strict decoding turns a stray character into an error; by default Qt would skip it and
    // decode the rest.
    const auto key =
        QByteArray::fromBase64Encoding(QByteArray::fromStdString(settings_.publicKeyBase64),
                                       QByteArray::AbortOnBase64DecodingErrors);
    if (key.decodingStatus != QByteArray::Base64DecodingStatus::Ok || key.decoded.size() != 32)
        return updateError("The build’s update key is not valid.");
    publicKey_ = key.decoded.toStdString();
    started_ = true;
    // Until the user has chosen, the updater asks whether it may check by itself.
    if (!UpdatePreferences::automaticallyChecks(defaults_)) {
        // The answer may come after the updater is gone, hence the guarded pointer. It is kept in
        // memory only and counts as long as no choice is stored.
        const QPointer<FeedUpdater> self(this);
        driver_.permissionRequested([self](UpdatePermission permission) {
            if (!self)
                return;
            self->permittedAutomaticChecks_ = permission.automaticUpdateChecks;
            self->followAutomaticChecks();
        });
    }
    followAutomaticChecks();
    return std::nullopt;
}

bool FeedUpdater::automaticallyChecksForUpdates() const {
    // A stored choice wins even when it is false; the permission fills in only when nothing is
    // stored.
    return UpdatePreferences::automaticallyChecks(defaults_).value_or(permittedAutomaticChecks_);
}

// With nothing stored the comparison differs for either value, so a first choice is written even
// if it equals the current behaviour.
void FeedUpdater::setAutomaticallyChecksForUpdates(bool value) {
    // A choice that could not be stored is not taken: the setting reads back as it was.
    if (UpdatePreferences::automaticallyChecks(defaults_) != value)
        (void)UpdatePreferences::setAutomaticallyChecks(value, defaults_);
    followAutomaticChecks();
}

void FeedUpdater::followAutomaticChecks() {
    if (started_ && automaticallyChecksForUpdates()) {
        // Starting an active QTimer restarts its countdown, so without this test each call would
        // push the next check further back.
        if (!schedule_.isActive())
            schedule_.start();
    } else {
        schedule_.stop();
    }
    notify();
}

void FeedUpdater::checkForUpdates() {
    check(CheckKind::user);
}

void FeedUpdater::check(CheckKind kind) {
    // One attempt runs at a time: a request made during another is dropped, and so is one made
    // before start.
    if (!started_ || busy_)
        return;
    if (const auto refusal = delegate_.mayPerformUpdateCheck()) {
        // A scheduled check waits for the next turn; the user hears why theirs did not start.
        if (kind == CheckKind::user)
            driver_.updateFailed(*refusal, [] {});
        return;
    }
    setBusy(true);
    const QPointer<FeedUpdater> self(this);
    if (kind == CheckKind::user)
        driver_.checkStarted([self] {
            if (self)
                self->endAttempt();
        });
    reply_ = network_.get(secureRequest(settings_.feedURL, settings_.tls));
    // The feed stays unread in the reply until it is complete, so size() is everything received so
    // far. Aborting past the limit ends in feedArrived as a failed reply.
    connect(reply_, &QNetworkReply::readyRead, this, [this] {
        if (reply_ && static_cast<std::uint64_t>(reply_->size()) > UpdateFeedEntry::feedSizeLimit)
            reply_->abort();
    });
    connect(reply_, &QNetworkReply::finished, this, [this, kind] { feedArrived(kind); });
}

void FeedUpdater::feedArrived(CheckKind kind) {
    auto* reply = reply_.data();
    // The member is cleared first so that endAttempt, reached from several branches below, does
    // not abort and release this reply a second time.
    reply_.clear();
    if (!reply)
        return;
    // Deletion is deferred because the reply is still emitting finished and its body is read
    // below.
    reply->deleteLater();
    // The time is recorded before the result is known, so a failed check also counts as the last
    // one.
    lastCheck_ = Date::now();
    notify();
    // Here and in the branches below, a scheduled check ends quietly, while one the user asked for
    // reports its reason.
    if (!succeeded(*reply)) {
        if (kind == CheckKind::user)
            fail("The update feed could not be read.");
        else
            endAttempt();
        return;
    }
    auto parsed = parseUpdateFeed(reply->readAll().toStdString());
    if (!parsed) {
        if (kind == CheckKind::user)
            fail(parsed.error());
        else
            endAttempt();
        return;
    }
    entry_ = std::move(parsed).value();
    // What decides is signed: an entry whose manifest the release key did not sign is never
    // compared, offered or downloaded.
    if (auto signedByRelease = checkManifestSignature(*entry_, publicKey_); !signedByRelease) {
        if (kind == CheckKind::user)
            fail(signedByRelease.error());
        else
            endAttempt();
        return;
    }
    if (!isNewerThan(*entry_, settings_.running)) {
        if (kind == CheckKind::user) {
            driver_.noUpdateFound(
                updateError("You’re up to date.", "Wynfold " +
                                                      settings_.running.shortVersion.value_or("") +
                                                      " is the newest version available."),
                [] {});
        }
        endAttempt();
        return;
    }
    // Only a folder that is the user's own and holds nothing but Wynfold is replaced. A program
    // installed for every user belongs to the package manager, and one beside other files
    // (~/bin) would take them along: show where the new version is, install nothing.
    replaceable_ =
        settings_.program.isUsersOwn(settings_.home) && settings_.program.holdsOnlyItsOwnFiles();
    UpdateItem item{.displayVersion = entry_->version,
                    .informationOnly = !replaceable_,
                    .informationURL = entry_->releasePage,
                    .description = entry_->notes,
                    .descriptionFormat = entry_->notesFormat};
    const QPointer<FeedUpdater> self(this);
    // The attempt stays busy while the offer is open, which keeps entry_ in place for the download
    // that may follow.
    driver_.updateFound(item, UpdateState{}, [self](UpdateChoice choice) {
        if (self)
            self->answer(choice);
    });
}

void FeedUpdater::answer(UpdateChoice choice) {
    // An update offered for information only is never fetched, whoever answers.
    if (choice != UpdateChoice::install || !replaceable_) {
        driver_.dismissed();
        endAttempt();
        return;
    }
    // Both questions to the user end here. After the offer nothing is staged, so the download
    // starts; after readyToInstall the unpacked folder exists, so it is installed.
    if (!staged_.empty())
        install();
    else
        download();
}

void FeedUpdater::download() {
    std::error_code error;
    // Errors from preparing the folder are not examined here; a folder that cannot be used shows
    // up when the file is opened.
    std::filesystem::create_directories(settings_.downloadFolder, error);
    std::filesystem::permissions(settings_.downloadFolder, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, error);
    // The name comes from the build number, so build 42 is saved as update-42, and a leftover of
    // the same name is truncated.
    const auto path = settings_.downloadFolder / ("update-" + std::to_string(entry_->build));
    archive_ = std::make_unique<QFile>(QString::fromStdString(path.string()));
    if (!archive_->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        fail("The update could not be saved for checking.");
        return;
    }
    archive_->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    received_ = 0;
    const QPointer<FeedUpdater> self(this);
    driver_.downloadStarted([self] {
        if (self)
            self->endAttempt();
    });
    driver_.expectedLengthKnown(entry_->size);
    reply_ = network_.get(secureRequest(entry_->archiveURL, settings_.tls));
    connect(reply_, &QNetworkReply::readyRead, this, [this] {
        if (!reply_ || !archive_)
            return;
        const auto piece = reply_->readAll();
        received_ += static_cast<std::uint64_t>(piece.size());
        // The total is tested before writing, so the file never outgrows the announced size. With
        // 1000 bytes announced and 900 received, a piece of 200 makes 1100 and is dropped.
        if (received_ > entry_->size) {
            reply_->abort();
            // Leave at once: abort emits finished, so downloadFinished may already have released
            // archive_ and entry_.
            return;
        }
        archive_->write(piece);
        driver_.dataReceived(static_cast<std::uint64_t>(piece.size()));
    });
    connect(reply_, &QNetworkReply::finished, this, [this] { downloadFinished(); });
}

void FeedUpdater::downloadFinished() {
    auto* reply = reply_.data();
    reply_.clear();
    if (!reply || !archive_)
        return;
    reply->deleteLater();
    // Closing flushes buffered data, which must be on disk before checkArchive reads the file
    // back.
    archive_->close();
    // This comes before the general test because the abort for excess data also makes the reply an
    // error, which would hide the more exact message.
    if (received_ > entry_->size) {
        fail("The downloaded update is larger than announced. Nothing was installed.");
        return;
    }
    if (!succeeded(*reply)) {
        fail("The update could not be downloaded.");
        return;
    }
    const auto path = std::filesystem::path(archive_->fileName().toStdString());
    if (auto checked = checkArchive(path, *entry_); !checked) {
        fail(checked.error());
        return;
    }
    extract();
}

void FeedUpdater::extract() {
    driver_.extractionStarted();
    auto staging = settings_.program.makeStagingFolder();
    if (!staging) {
        fail(staging.error());
        return;
    }
    // Stored before unpacking begins, so that a failure halfway lets cleanUp remove the partly
    // filled folder.
    staged_ = *staging;
    const auto extracted = extractUpdateArchive(
        archive_->fileName().toStdString(), staged_,
        [this](double share) { driver_.extractionProgressed(share); }, settings_.unpackLimits);
    if (!extracted) {
        fail(extracted.error());
        return;
    }
    // The archive is no longer needed once unpacked. Resetting archive_ leaves staged_ as the only
    // thing for cleanUp to remove if the user declines.
    std::error_code error;
    std::filesystem::remove(archive_->fileName().toStdString(), error);
    archive_.reset();
    const QPointer<FeedUpdater> self(this);
    driver_.readyToInstall([self](UpdateChoice choice) {
        if (self)
            self->answer(choice);
    });
}

void FeedUpdater::install() {
    driver_.installing(false, [] {});
    if (auto replaced = settings_.program.replaceWith(staged_); !replaced) {
        fail(replaced.error());
        return;
    }
    // Forget the path once the replacement has succeeded, or cleanUp would later delete whatever
    // is found there.
    staged_.clear();
    const QPointer<FeedUpdater> self(this);
    // The launch function, path and arguments are copied, so a postponed relaunch still works
    // after the updater is gone; only the notice to the driver needs it.
    const auto relaunch = [self, launch = settings_.relaunch,
                           executable = settings_.program.executable(),
                           arguments = settings_.arguments] {
        if (self)
            self->driver_.installedAndRelaunched(true, [] {});
        launch(executable, arguments);
    };
    // True means the delegate has taken the closure to run later. The attempt is not ended here,
    // so busy_ keeps new checks from starting while the relaunch waits.
    if (!delegate_.postponeRelaunch(relaunch))
        relaunch();
}

void FeedUpdater::fail(const std::string& description) {
    driver_.updateFailed(updateError(description), [] {});
    endAttempt();
}

void FeedUpdater::endAttempt() {
    if (reply_) {
        // As in the destructor, disconnect before abort, or finished would re-enter the attempt
        // that is being ended.
        reply_->disconnect(this);
        reply_->abort();
        reply_->deleteLater();
        reply_.clear();
    }
    cleanUp();
    entry_.reset();
    // Cleared last, because it notifies: whoever reacts finds the old attempt's files and entry
    // already released.
    setBusy(false);
}

// Removal is best effort, with errors ignored. Both members are emptied, so a second call, such as
// the destructor's after endAttempt, finds nothing to do.
void FeedUpdater::cleanUp() {
    std::error_code error;
    if (archive_) {
        archive_->close();
        std::filesystem::remove(archive_->fileName().toStdString(), error);
        archive_.reset();
    }
    if (!staged_.empty()) {
        std::filesystem::remove_all(staged_, error);
        staged_.clear();
    }
}

void FeedUpdater::setBusy(bool value) {
    if (busy_ == value)
        return;
    busy_ = value;
    notify();
}

void FeedUpdater::notify() {
    if (changed_)
        changed_();
}

} // namespace wynfold
