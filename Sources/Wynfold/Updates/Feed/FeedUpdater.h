// The real updater: reads the build's HTTPS update feed, checks the Ed25519 signature of the
// entry's manifest, and for a newer build downloads its archive into a private folder, checks
// its size and SHA-256 against the manifest, unpacks it safely next to the program folder and
// swaps it in, then relaunches. It reports every step through its user driver and
// asks its delegate before a check and before the relaunch. The user's automatic-check choice
// is kept in the app's user defaults.
#pragma once

#include "Wynfold/Updates/Feed/ProgramFolder.h"
#include "Wynfold/Updates/Feed/SafeExtraction.h"
#include "Wynfold/Updates/Feed/UpdateFeedEntry.h"
#include "Wynfold/Updates/Updater.h"
#include "WynfoldCore/Settings/BuildInfo.h"
#include "WynfoldCore/Storage/UserDefaults.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QSslConfiguration>
#include <QStringList>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <functional>

class QNetworkReply;

namespace wynfold {

class FeedUpdater final : public QObject, public Updater {
    Q_OBJECT

public:
    struct Settings {
        std::string feedURL;
        std::string publicKeyBase64;
        BuildInfo running;
        ProgramFolder program;
        std::filesystem::path home;           // the user's home: a program inside it may update
        std::filesystem::path downloadFolder; // private; made with mode 0700 when missing
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        // Starts the program at `executable` with `arguments` and ends this process.
        std::function<void(const std::filesystem::path& executable, const QStringList& arguments)>
            relaunch;
        QStringList arguments; // the relaunched program's arguments
        // What an archive may unpack to.
        UnpackLimits unpackLimits;
        // When automatic checks are on, how often the feed is read.
        int automaticCheckIntervalSeconds = 24 * 60 * 60;
    };

    // A request that transfers nothing for this long fails.
    static constexpr std::chrono::seconds transferTimeout{60};

    // `defaults` holds the automatic-check choice; it outlives the updater.
    FeedUpdater(Settings settings, UserDefaults& defaults, UpdateUserDriver& driver,
                UpdaterDelegate& delegate);
    ~FeedUpdater() override;

    std::optional<UpdateError> start() override;
    bool isConfigured() const override { return true; }
    bool canCheckForUpdates() const override { return started_ && !busy_; }
    void checkForUpdates() override;
    bool automaticallyChecksForUpdates() const override;
    void setAutomaticallyChecksForUpdates(bool value) override;
    std::optional<Date> lastUpdateCheckDate() const override { return lastCheck_; }
    void observeChanges(std::function<void()> changed) override { changed_ = std::move(changed); }

private:
    enum class CheckKind { user, scheduled };

    void check(CheckKind kind);
    void feedArrived(CheckKind kind);
    void answer(UpdateChoice choice);
    void download();
    void downloadFinished();
    void extract();
    void install();
    void fail(const std::string& description);
    void endAttempt();
    void cleanUp();
    void setBusy(bool value);
    void followAutomaticChecks();
    void notify();

    Settings settings_;
    UserDefaults& defaults_;
    UpdateUserDriver& driver_;
    UpdaterDelegate& delegate_;
    QNetworkAccessManager network_;
    QTimer schedule_;
    std::function<void()> changed_;
    std::string publicKey_;
    bool started_ = false;
    bool busy_ = false;
    // The answer to the permission question, which stands while the user has chosen nothing.
    bool permittedAutomaticChecks_ = false;
    std::optional<Date> lastCheck_;
    std::optional<UpdateFeedEntry> entry_;
    // Whether the program folder may be replaced by the update on offer.
    bool replaceable_ = false;
    QPointer<QNetworkReply> reply_;
    std::unique_ptr<QFile> archive_;
    std::uint64_t received_ = 0;
    std::filesystem::path staged_;
};

} // namespace wynfold
