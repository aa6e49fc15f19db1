// The feed updater end to end against an HTTPS server of the test's own, whose certificate only
// this test trusts: a signed newer build is found, downloaded, checked, unpacked, swapped into a
// user's program folder and relaunched; a bad signature, a wrong checksum, an archive with a
// "../" entry or a link out, and feeds over plain http are each refused with their message, and
// nothing on disk changes. The user's automatic-check choice is kept in the app's settings.
#include "LocalHttpsServer.h"
#include "Platform/Time/VirtualClock.h"
#include "TestSupport/Patience.h"
#include "TestSupport/TemporaryFolder.h"
#include "Wynfold/Updates/AppUpdates.h"
#include "Wynfold/Updates/Feed/ArchiveCheck.h"
#include "Wynfold/Updates/Feed/FeedUpdater.h"
#include "WynfoldCore/Preferences/UpdatePreferences.h"

#include <QTest>
#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>

namespace wynfold {
namespace {

using Phase = AppUpdates::Phase;
using testing::LocalHttpsServer;
using testing::readFile;
using testing::TemporaryFolder;
using testing::writeFile;

struct ArchiveEntry {
    std::string name;
    std::string content;             // a regular file's bytes
    std::optional<std::string> link; // a symbolic link's target instead
};

std::string tarGz(const std::vector<ArchiveEntry>& entries) {
    std::string bytes;
    std::unique_ptr<archive, decltype(&archive_write_free)> writer(archive_write_new(),
                                                                   &archive_write_free);
    archive_write_add_filter_gzip(writer.get());
    archive_write_set_format_pax_restricted(writer.get());
    archive_write_open(
        writer.get(), &bytes, nullptr,
        [](archive*, void* out, const void* data, size_t size) -> la_ssize_t {
            static_cast<std::string*>(out)->append(static_cast<const char*>(data), size);
            return static_cast<la_ssize_t>(size);
        },
        nullptr);
    for (const auto& item : entries) {
        std::unique_ptr<archive_entry, decltype(&archive_entry_free)> entry(archive_entry_new(),
                                                                            &archive_entry_free);
        archive_entry_set_pathname(entry.get(), item.name.c_str());
        if (item.link) {
            archive_entry_set_filetype(entry.get(), AE_IFLNK);
            archive_entry_set_symlink(entry.get(), item.link->c_str());
            archive_entry_set_perm(entry.get(), 0777);
        } else {
            archive_entry_set_filetype(entry.get(), AE_IFREG);
            archive_entry_set_perm(entry.get(), 0755);
            archive_entry_set_size(entry.get(), static_cast<la_int64_t>(item.content.size()));
        }
        archive_write_header(writer.get(), entry.get());
        if (!item.link)
            archive_write_data(writer.get(), item.content.data(), item.content.size());
    }
    archive_write_close(writer.get());
    return bytes;
}

// An Ed25519 key pair made for one test.
struct SigningKey {
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key{
        EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"), &EVP_PKEY_free};

    std::string publicBase64() const {
        std::string raw(32, '\0');
        size_t length = raw.size();
        EVP_PKEY_get_raw_public_key(key.get(), reinterpret_cast<unsigned char*>(raw.data()),
                                    &length);
        return QByteArray::fromStdString(raw).toBase64().toStdString();
    }
    std::string signBase64(const std::string& bytes) const {
        std::string signature(64, '\0');
        size_t length = signature.size();
        std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                        &EVP_MD_CTX_free);
        EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get());
        EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &length,
                       reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        return QByteArray::fromStdString(signature).toBase64().toStdString();
    }
};

const std::vector<ArchiveEntry> newBuild{{"wynfold", "#!/bin/sh\necho 1.5\n"},
                                         {"libSkyLight.so", "library 1.5"},
                                         {"docs/README", "read me"},
                                         {"current", "", "docs/README"}};

struct FeedWorld {
    TemporaryFolder folder;
    LocalHttpsServer server;
    platform::VirtualClock clock;
    SigningKey signing;
    std::filesystem::path home = folder / "home";
    std::filesystem::path programFolder = home / ".local" / "libexec" / "wynfold";
    std::filesystem::path downloads = home / ".cache" / "wynfold" / "updates";
    std::filesystem::path settingsFolder = home / ".config" / "app.wynfold";
    UserDefaults defaults = UserDefaults::persistent("app.wynfold", settingsFolder);
    std::vector<std::pair<std::filesystem::path, QStringList>> relaunches;
    std::unique_ptr<AppUpdates> updates;

    FeedWorld() {
        std::filesystem::create_directories(programFolder);
        writeFile(programFolder / "wynfold", "#!/bin/sh\necho 1.4\n");
        writeFile(programFolder / "libSkyLight.so", "library 1.4");
    }

    // Serves a feed for version 1.5 with `archive`, signed and summed as `change` leaves it.
    void publish(const std::string& archive,
                 const std::function<void(nlohmann::json&)>& change = {}) {
        nlohmann::json feed{{"version", "1.5"},
                            {"build", 213},
                            {"notes", "<p>Faster &amp; safer</p>"},
                            {"archive", server.url("/wynfold-1.5.tar.gz").toStdString()},
                            {"size", archive.size()},
                            {"sha256", sha256Hex(archive)},
                            {"signature", signing.signBase64(archive)},
                            {"releasePage", "https://example.org/releases/1.5"}};
        if (change)
            change(feed);
        server.serve("/feed.json", {.body = QByteArray::fromStdString(feed.dump())});
        server.serve("/wynfold-1.5.tar.gz", {.body = QByteArray::fromStdString(archive)});
    }

    void start(std::optional<QString> feedURL = std::nullopt,
               std::optional<std::filesystem::path> program = std::nullopt) {
        FeedUpdater::Settings settings{
            .feedURL = feedURL.value_or(server.url("/feed.json")).toStdString(),
            .publicKeyBase64 = signing.publicBase64(),
            .running = {.shortVersion = "1.4", .buildNumber = "212"},
            .program = {.folder = program.value_or(programFolder), .executableName = "wynfold"},
            .home = home,
            .downloadFolder = downloads,
            .tls = server.clientConfiguration(),
            .relaunch =
                [this](const std::filesystem::path& executable, const QStringList& arguments) {
                    relaunches.emplace_back(executable, arguments);
                },
            .arguments = {QStringLiteral("--updated")}};
        updates = std::make_unique<AppUpdates>(
            clock, [this, settings](UpdateUserDriver& driver, UpdaterDelegate& delegate) {
                return std::make_unique<FeedUpdater>(settings, defaults, driver, delegate);
            });
        updates->start();
    }

    bool waitFor(Phase phase) {
        return QTest::qWaitFor([&] { return updates->phase() == phase; },
                               static_cast<int>(testing::patience.count()));
    }

    // Everything in the program folder's parent, with contents, to compare before and after.
    std::map<std::string, std::string> installed() const {
        std::map<std::string, std::string> files;
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(programFolder.parent_path())) {
            const auto name = entry.path().lexically_relative(programFolder.parent_path());
            files[name.string()] = entry.is_regular_file() ? readFile(entry.path()) : "";
        }
        return files;
    }
};

TEST(FeedUpdater, ASignedNewerBuildIsInstalledIntoTheUsersFolderAndRelaunched) {
    FeedWorld world;
    world.publish(tarGz(newBuild));
    world.start();
    ASSERT_EQ(world.updates->startupError(), std::nullopt);

    world.updates->checkForUpdates();
    ASSERT_TRUE(world.waitFor(Phase::available)) << world.updates->message().value_or("");
    EXPECT_EQ(world.updates->version(), "1.5");
    EXPECT_EQ(world.updates->releaseNotes(), "Faster & safer");
    EXPECT_EQ(world.updates->informationURL(), std::nullopt);
    EXPECT_TRUE(world.updates->lastCheckDate().has_value());

    world.updates->acceptUpdate();
    ASSERT_TRUE(world.waitFor(Phase::ready)) << world.updates->message().value_or("");
    EXPECT_EQ(readFile(world.programFolder / "wynfold"), "#!/bin/sh\necho 1.4\n")
        << "nothing changes before the user says so";

    world.updates->acceptUpdate();
    ASSERT_TRUE(world.waitFor(Phase::complete)) << world.updates->message().value_or("");
    EXPECT_EQ(world.updates->message(), "Update installed.");
    EXPECT_EQ(readFile(world.programFolder / "wynfold"), "#!/bin/sh\necho 1.5\n");
    EXPECT_EQ(readFile(world.programFolder / "current"), "read me");
    EXPECT_TRUE(std::filesystem::status(world.programFolder / "wynfold").permissions() ==
                std::filesystem::perms(0755));
    ASSERT_EQ(world.relaunches.size(), 1U);
    EXPECT_EQ(world.relaunches[0].first, world.programFolder / "wynfold");
    EXPECT_EQ(world.relaunches[0].second, QStringList{QStringLiteral("--updated")});
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(world.programFolder.parent_path()),
                            std::filesystem::directory_iterator()),
              1)
        << "no staging folder is left behind";
    EXPECT_TRUE(std::filesystem::is_empty(world.downloads));
}

TEST(FeedUpdater, ABadOrUnsafeBuildIsRefusedAndNothingChanges) {
    struct Case {
        const char* name;
        std::vector<ArchiveEntry> archive;
        std::function<void(nlohmann::json&)> change;
        const char* message;
    };
    SigningKey stranger;
    const std::vector<Case> cases{
        {"signed by another key", newBuild,
         [&](nlohmann::json& feed) { feed["signature"] = stranger.signBase64(tarGz(newBuild)); },
         "The update’s signature is not valid. Nothing was installed."},
        {"wrong checksum", newBuild,
         [](nlohmann::json& feed) { feed["sha256"] = std::string(64, 'a'); },
         "The downloaded update does not match its checksum. Nothing was installed."},
        {"an entry that climbs out",
         {{"wynfold", "new"}, {"../escaped", "x"}},
         {},
         "The update contains a file outside its folder. Nothing was installed."},
        {"a link out",
         {{"wynfold", "new"}, {"home", "", "../../.."}},
         {},
         "The update contains a link that leads outside its folder. Nothing was installed."},
        {"an absolute link",
         {{"wynfold", "new"}, {"passwd", "", "/etc/passwd"}},
         {},
         "The update contains a link that leads outside its folder. Nothing was installed."},
    };
    for (const auto& c : cases) {
        FeedWorld world;
        const auto before = world.installed();
        world.publish(tarGz(c.archive), c.change);
        world.start();
        world.updates->checkForUpdates();
        ASSERT_TRUE(world.waitFor(Phase::available)) << c.name;
        world.updates->acceptUpdate();
        ASSERT_TRUE(world.waitFor(Phase::failed)) << c.name;
        EXPECT_EQ(world.updates->message(), c.message) << c.name;
        EXPECT_EQ(world.installed(), before) << c.name;
        EXPECT_FALSE(std::filesystem::exists(world.home / ".local" / "escaped")) << c.name;
        EXPECT_TRUE(std::filesystem::is_empty(world.downloads)) << c.name;
        EXPECT_TRUE(world.relaunches.empty()) << c.name;
        EXPECT_TRUE(world.updates->canCheckForUpdates()) << c.name << ": a new check may start";
    }
}

TEST(FeedUpdater, FeedsOverPlainHttpAreRefused) {
    FeedWorld world;
    world.publish(tarGz(newBuild));
    world.start(QStringLiteral("http://localhost/feed.json"));
    EXPECT_EQ(world.updates->startupError(),
              "Update checks are unavailable. The update feed must be an HTTPS address.");
    world.updates->checkForUpdates();
    EXPECT_EQ(world.server.requestCount("/feed.json"), 0);

    FeedWorld redirected;
    redirected.server.serve("/feed.json",
                            {.status = 302, .location = "http://localhost:1/feed.json"});
    redirected.start();
    redirected.updates->checkForUpdates();
    ASSERT_TRUE(redirected.waitFor(Phase::failed));
    EXPECT_EQ(redirected.updates->message(), "The update feed could not be read.");

    FeedWorld plainArchive;
    plainArchive.publish(tarGz(newBuild), [](nlohmann::json& feed) {
        feed["archive"] = "http://localhost/wynfold-1.5.tar.gz";
    });
    plainArchive.start();
    plainArchive.updates->checkForUpdates();
    ASSERT_TRUE(plainArchive.waitFor(Phase::failed));
    EXPECT_EQ(plainArchive.updates->message(),
              "The update feed names an address that is not HTTPS.");
}

TEST(FeedUpdater, AProgramOutsideTheUsersFoldersOnlyPointsToTheReleasePage) {
    FeedWorld world;
    TemporaryFolder system;
    std::filesystem::create_directories(system / "wynfold");
    world.publish(tarGz(newBuild));
    world.start(std::nullopt, system / "wynfold");
    world.updates->checkForUpdates();
    ASSERT_TRUE(world.waitFor(Phase::available));
    EXPECT_EQ(world.updates->message(), "This version needs a manual download from the publisher.");
    EXPECT_EQ(world.updates->informationURL(), "https://example.org/releases/1.5");
    world.updates->acceptUpdate();
    EXPECT_EQ(world.server.requestCount("/wynfold-1.5.tar.gz"), 0);
}

TEST(FeedUpdater, TheSameBuildIsUpToDate) {
    FeedWorld world;
    world.publish(tarGz(newBuild), [](nlohmann::json& feed) {
        feed["version"] = "1.4";
        feed["build"] = 212;
    });
    world.start();
    world.updates->checkForUpdates();
    ASSERT_TRUE(world.waitFor(Phase::current));
    EXPECT_EQ(world.updates->message(),
              "You’re up to date. Wynfold 1.4 is the newest version available.");
}

TEST(FeedUpdater, TheAutomaticCheckChoiceIsKeptInTheSettingsAcrossStarts) {
    const std::string key(UpdatePreferences::automaticallyChecksKey);
    struct Case {
        const char* name;
        std::optional<DefaultsValue> stored;
    };
    // Nothing chosen yet, or a damaged value: checks stay manual until the user turns them on.
    for (const auto& c : {Case{"nothing stored", std::nullopt}, Case{"text", DefaultsValue("YES")},
                          Case{"a number", DefaultsValue(std::int64_t{1})}}) {
        FeedWorld world;
        if (c.stored) {
            ASSERT_TRUE(world.defaults.set(key, *c.stored).ok()) << c.name;
        }
        world.start();
        ASSERT_EQ(world.updates->startupError(), std::nullopt) << c.name;
        EXPECT_FALSE(world.updates->automaticallyChecks()) << c.name;
        EXPECT_EQ(world.defaults.object(key), c.stored) << c.name << ": nothing is written unasked";

        world.updates->setAutomaticallyChecks(true);
        EXPECT_TRUE(world.updates->automaticallyChecks()) << c.name;
        // A new process: the settings are read again from their file by a new updater.
        world.updates.reset();
        world.defaults = UserDefaults::persistent("app.wynfold", world.settingsFolder);
        EXPECT_EQ(world.defaults.boolean(key), true) << c.name;
        world.start();
        EXPECT_TRUE(world.updates->automaticallyChecks()) << c.name;

        world.updates->setAutomaticallyChecks(false);
        world.updates.reset();
        world.defaults = UserDefaults::persistent("app.wynfold", world.settingsFolder);
        world.start();
        EXPECT_FALSE(world.updates->automaticallyChecks()) << c.name;
    }
}

TEST(FeedUpdater, AnAutomaticCheckChoiceThatCannotBeStoredIsNotTaken) {
    FeedWorld world;
    // The settings folder's place is taken by a file, so no settings file can be written.
    writeFile(world.home / "blocked", "");
    world.defaults = UserDefaults::persistent("app.wynfold", world.home / "blocked");
    world.start();
    world.updates->setAutomaticallyChecks(true);
    EXPECT_FALSE(world.updates->automaticallyChecks()) << "the switch goes back";
}

} // namespace
} // namespace wynfold
