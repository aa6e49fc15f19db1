// The feed updater end to end against an HTTPS server of the test's own, whose certificate only
// this test trusts: a signed newer build is found, downloaded, checked, unpacked, swapped into a
// user's program folder and relaunched; a manifest the release key did not sign as it stands (an
// older build relabelled as newer among them), a wrong checksum, an archive with a "../" entry,
// a link out (also through other links) or more than its limits, and feeds over plain http are
// each refused with their message, and nothing on disk changes; a folder that holds anything but
// Wynfold only points to the release page. The user's automatic-check choice is kept in the
// app's settings.
#include "LocalHttpsServer.h"
#include "Platform/Time/VirtualClock.h"
#include "SignedRelease.h"
#include "TestSupport/Patience.h"
#include "TestSupport/TemporaryFolder.h"
#include "Wynfold/Updates/AppUpdates.h"
#include "Wynfold/Updates/Feed/ArchiveCheck.h"
#include "Wynfold/Updates/Feed/FeedUpdater.h"
#include "WynfoldCore/Preferences/UpdatePreferences.h"

#include <QMetaEnum>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>

namespace wynfold {
namespace {

using Phase = AppUpdates::Phase;
using testing::ArchiveEntry;
using testing::LocalHttpsServer;
using testing::readFile;
using testing::releaseManifest;
using testing::SigningKey;
using testing::tarGz;
using testing::TemporaryFolder;
using testing::writeFile;

// Each entry is a path, its contents and, where given a third value, the target of a link:
// `current` points to docs/README. The archive brings no `.wynfold-files` of its own, so the list
// found after an install was written by the updater.
const std::vector<ArchiveEntry> newBuild{{"wynfold", "#!/bin/sh\necho 1.5\n"},
                                         {"libSkyLight.so", "library 1.5"},
                                         {"docs/README", "read me"},
                                         {"current", "", "docs/README"}};

// One user's home, feed server and updater for a single test. A test calls `publish`, then
// `start`, then drives `updates` and waits with `waitFor`. The member order matters: the paths are
// built from `folder` and `home` above them, and `updates` is destroyed before the defaults, clock
// and server declared ahead of it. The relaunch callback keeps `this`, so a world must stay where
// it was made while its updater lives.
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
    // Filled by the relaunch callback in place of starting a program, so a test can read which
    // executable and arguments would have run.
    std::vector<std::pair<std::filesystem::path, QStringList>> relaunches;
    std::unique_ptr<AppUpdates> updates;
    // Copied into the settings by `start`, so a test has to change it before that call.
    UnpackLimits unpackLimits;

    // Lays out an installed version 1.4. The list names both program files, which makes the folder
    // one the updater may replace; a file placed here and left out of the list turns the offer
    // into a manual download.
    FeedWorld() {
        std::filesystem::create_directories(programFolder);
        writeFile(programFolder / "wynfold", "#!/bin/sh\necho 1.4\n");
        writeFile(programFolder / "libSkyLight.so", "library 1.4");
        // As `cmake --install` leaves it.
        writeFile(programFolder / ".wynfold-files", "# Installed files\nlibSkyLight.so\nwynfold\n");
    }

    // Serves a feed for version 1.5 with `archive`, signed and summed as `change` leaves it.
    void publish(const std::string& archive,
                 const std::function<void(nlohmann::json&)>& change = {}) {
        // The signature covers version, build and archive bytes together, not the address or the
        // notes. A `change` that edits version or build must therefore sign again, or the feed no
        // longer matches its signature.
        nlohmann::json feed{{"version", "1.5"},
                            {"build", 213},
                            {"notes", "<p>Faster &amp; safer</p>"},
                            {"archive", server.url("/wynfold-1.5.tar.gz").toStdString()},
                            {"size", archive.size()},
                            {"sha256", sha256Hex(archive)},
                            {"signature", signing.signBase64(releaseManifest("1.5", 213, archive))},
                            {"releasePage", "https://example.org/releases/1.5"}};
        // A change may serve other bytes than those the feed describes.
        server.serve("/wynfold-1.5.tar.gz", {.body = QByteArray::fromStdString(archive)});
        // Runs after signing and after the archive is served, so it can break either one, and
        // before the feed is turned into text, so its edits reach the updater. It may be empty,
        // and calling an empty function would throw.
        if (change)
            change(feed);
        // The text is a snapshot: changing `feed` after this line would have no effect on what the
        // server sends.
        server.serve("/feed.json", {.body = QByteArray::fromStdString(feed.dump())});
    }

    // Without arguments the updater reads this world's own feed and guards `programFolder`. It
    // runs as 1.4, build 212, so the default feed's build 213 counts as newer.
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
                    // Only records the call; the test process goes on and can observe the phase
                    // that follows.
                    relaunches.emplace_back(executable, arguments);
                },
            .arguments = {QStringLiteral("--updated")},
            .unpackLimits = unpackLimits};
        // The new AppUpdates is built before the assignment destroys an earlier one, so a test
        // that starts a second time resets `updates` first.
        updates = std::make_unique<AppUpdates>(
            clock, [this, settings](UpdateUserDriver& driver, UpdaterDelegate& delegate) {
                // `settings` is captured by value because it is a local of `start`, while
                // `defaults` is reached through `this` and belongs to the world.
                return std::make_unique<FeedUpdater>(settings, defaults, driver, delegate);
            });
        updates->start();
    }

    // Waits until the updater is in `phase`, or has ended its check in another way (failed or
    // up to date), then says which with the updater's message. The updater's own requests give
    // up after their transfer timeout, so the wait outlasts that.
    ::testing::AssertionResult waitFor(Phase phase) {
        // Failed and current count as an end too, so a check that goes wrong reports its message
        // at once instead of using up the whole time limit.
        const auto ended = [&] {
            const auto now = updates->phase();
            return now == phase || now == Phase::failed || now == Phase::current;
        };
        // The wait runs on real time, not on the virtual clock, and qWaitFor keeps processing
        // events meanwhile, which the network requests depend on. Its result is dropped because
        // the phase is read again below, and that also tells a wrong ending from a timeout.
        const auto limit =
            std::chrono::milliseconds(FeedUpdater::transferTimeout) + testing::patience;
        (void)QTest::qWaitFor(ended, static_cast<int>(limit.count()));
        if (updates->phase() == phase)
            return ::testing::AssertionSuccess();
        // Gives the phase by its enum name along with the message, so a failed assertion tells why
        // the updater stopped.
        return ::testing::AssertionFailure()
               << "the updater is "
               << QMetaEnum::fromType<Phase>().valueToKey(static_cast<int>(updates->phase()))
               << ": " << updates->message().value_or("(no message)");
    }

    // Everything in the program folder's parent, with contents, to compare before and after.
    std::map<std::string, std::string> installed() const {
        // Keys are relative to the parent folder: the program is "wynfold/wynfold" and the folder
        // itself is "wynfold" with empty contents. Starting one level up makes a staging folder
        // left beside the program show as a difference.
        std::map<std::string, std::string> files;
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(programFolder.parent_path())) {
            const auto name = entry.path().lexically_relative(programFolder.parent_path());
            files[name.string()] = entry.is_regular_file() ? readFile(entry.path()) : "";
        }
        return files;
    }
};

// The whole path of an update takes two consents: the first `acceptUpdate` downloads and prepares
// the build, the second swaps it in and relaunches.
TEST(FeedUpdater, ASignedNewerBuildIsInstalledIntoTheUsersFolderAndRelaunched) {
    FeedWorld world;
    world.publish(tarGz(newBuild));
    world.start();
    ASSERT_EQ(world.updates->startupError(), std::nullopt);

    world.updates->checkForUpdates();
    ASSERT_TRUE(world.waitFor(Phase::available)) << world.updates->message().value_or("");
    EXPECT_EQ(world.updates->version(), "1.5");
    // The feed carries the notes as HTML, "<p>Faster &amp; safer</p>"; the tag is gone and the
    // entity decoded by the time they are shown.
    EXPECT_EQ(world.updates->releaseNotes(), "Faster & safer");
    // An address here would mean the user has to download by hand; none means the updater can
    // install the build itself.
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
    // Read through the link, so this shows that both `current` and its target docs/README were
    // unpacked and that the link still resolves after the swap.
    EXPECT_EQ(readFile(world.programFolder / "current"), "read me");
    // Compared exactly: the program must be executable, and extra write permission for group or
    // others would fail as well.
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
    // The list is sorted, includes the link `current`, gives nested files by their relative path,
    // and names neither the `docs` folder nor itself.
    EXPECT_EQ(readFile(world.programFolder / ".wynfold-files"),
              "# The files of Wynfold’s program folder. An update replaces the folder only while "
              "it holds these files alone.\ncurrent\ndocs/README\nlibSkyLight.so\nwynfold\n")
        << "the new folder names its files, so the next update may replace it";
}

// In these cases the feed is properly signed, so the offer appears and the refusal comes only
// after the user accepts and the archive has been fetched.
TEST(FeedUpdater, ABadOrUnsafeBuildIsRefusedAndNothingChanges) {
    struct Case {
        const char* name;
        // Published and signed as it stands, harmful entries included, so the checks on the
        // contents have to catch them.
        std::vector<ArchiveEntry> archive;
        // Changes the published feed and what is served.
        std::function<void(FeedWorld&, nlohmann::json&)> change;
        const char* message;
        // Left out by cases that do not test a limit; they run with the defaults of UnpackLimits.
        UnpackLimits limits;
    };
    // 2 MiB of zeros against a limit of 1 MiB. They compress to very little, so the limit has to
    // count unpacked bytes, not the size of the download.
    const auto zeros = std::string(2 << 20, '\0');
    // Traces of the two chained links: `a/l` leads from `a` to the root, so `a/l/..` is the root's
    // parent, though as plain text it reads as `a`. In the other, `a/b/l` leads two levels up from
    // `a/b`, again to the root; following it twice returns to the root and the last `..` leaves
    // it. That link is listed before the one it passes through, so checking entries one by one as
    // they arrive would not be enough. The entry limit of 3 meets four entries.
    const std::vector<Case> cases{
        {"an archive swapped on the server", newBuild,
         [](FeedWorld& world, nlohmann::json&) {
             auto swapped = tarGz(newBuild);
             // Flipping one bit keeps the length, so the size in the feed cannot give the swap
             // away and the checksum has to.
             swapped[swapped.size() / 2] ^= 1;
             world.server.serve("/wynfold-1.5.tar.gz",
                                {.body = QByteArray::fromStdString(swapped)});
         },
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
        // Each link stays inside when read on its own; followed through the other, one leads
        // to the folder's parent.
        {"a link through a link unpacked before it",
         {{"wynfold", "new"}, {"a/l", "", ".."}, {"parent", "", "a/l/.."}},
         {},
         "The update contains a link that leads outside its folder. Nothing was installed."},
        {"a link through a link unpacked after it",
         {{"wynfold", "new"}, {"parent", "", "a/b/l/a/b/l/.."}, {"a/b/l", "", "../.."}},
         {},
         "The update contains a link that leads outside its folder. Nothing was installed."},
        {"more bytes than the limit",
         {{"wynfold", "new"}, {"padding", zeros}},
         {},
         "The update unpacks to more than Wynfold accepts. Nothing was installed.",
         {.bytes = 1 << 20}},
        {"more entries than the limit",
         {{"wynfold", "new"}, {"a", "1"}, {"b", "2"}, {"c", "3"}},
         {},
         "The update unpacks to more than Wynfold accepts. Nothing was installed.",
         {.entries = 3}},
    };
    for (const auto& c : cases) {
        // A new world for each case, so that files, requests or an updater state left by one
        // cannot affect the next.
        FeedWorld world;
        world.unpackLimits = c.limits;
        const auto before = world.installed();
        world.publish(tarGz(c.archive), [&](nlohmann::json& feed) {
            if (c.change)
                c.change(world, feed);
        });
        world.start();
        world.updates->checkForUpdates();
        // Must be reached first: a failure at this point would mean the feed was refused and the
        // archive never tested.
        ASSERT_TRUE(world.waitFor(Phase::available)) << c.name;
        world.updates->acceptUpdate();
        ASSERT_TRUE(world.waitFor(Phase::failed)) << c.name;
        EXPECT_EQ(world.updates->message(), c.message) << c.name;
        EXPECT_EQ(world.installed(), before) << c.name;
        // `installed` looks no higher than libexec; this looks one level above it for the entry
        // named "../escaped".
        EXPECT_FALSE(std::filesystem::exists(world.home / ".local" / "escaped")) << c.name;
        EXPECT_TRUE(std::filesystem::is_empty(world.downloads)) << c.name;
        EXPECT_TRUE(world.relaunches.empty()) << c.name;
        EXPECT_TRUE(world.updates->canCheckForUpdates()) << c.name << ": a new check may start";
    }
}

// The manifest is checked as the feed states it, so a genuine signature counts only beside the
// version, build and archive it was made for.
TEST(FeedUpdater, OnlyABuildWhoseManifestTheReleaseKeySignedIsOffered) {
    const auto older = tarGz({{"wynfold", "#!/bin/sh\necho 1.3\n"}});
    // A valid key of its own, but not the one whose public half `start` hands to the updater.
    SigningKey stranger;
    struct Case {
        const char* name;
        std::function<void(FeedWorld&, nlohmann::json&)> change;
        Phase outcome;
        const char* message;
    };
    const std::vector<Case> cases{
        // An older build the release key once signed, with its own size, checksum and
        // signature, offered under a newer version and build.
        {"an older signed build offered as newer",
         [&](FeedWorld& world, nlohmann::json& feed) {
             // Size, checksum and signature all belong to the old archive and agree with its
             // bytes; only the version 1.5 and build 213 still in the feed contradict the signed
             // 1.3 and 200.
             feed["size"] = older.size();
             feed["sha256"] = sha256Hex(older);
             feed["signature"] = world.signing.signBase64(releaseManifest("1.3", 200, older));
             world.server.serve("/wynfold-1.5.tar.gz", {.body = QByteArray::fromStdString(older)});
         },
         Phase::failed, "The update’s signature is not valid. Nothing was installed."},
        {"the same build offered under a newer number",
         [](FeedWorld&, nlohmann::json& feed) { feed["build"] = 214; }, Phase::failed,
         "The update’s signature is not valid. Nothing was installed."},
        {"signed by another key",
         [&](FeedWorld&, nlohmann::json& feed) {
             // The signed manifest is the right one, so the key is the only thing wrong.
             feed["signature"] = stranger.signBase64(releaseManifest("1.5", 213, tarGz(newBuild)));
         },
         Phase::failed, "The update’s signature is not valid. Nothing was installed."},
        {"the older build as it was signed",
         [&](FeedWorld& world, nlohmann::json& feed) {
             // Here everything agrees again, and the signature holds. Build 200 is below the
             // running 212, so the outcome is "up to date" and not an error.
             feed["version"] = "1.3";
             feed["build"] = 200;
             feed["size"] = older.size();
             feed["sha256"] = sha256Hex(older);
             feed["signature"] = world.signing.signBase64(releaseManifest("1.3", 200, older));
         },
         Phase::current, "You’re up to date. Wynfold 1.4 is the newest version available."},
    };
    for (const auto& c : cases) {
        FeedWorld world;
        const auto before = world.installed();
        world.publish(tarGz(newBuild), [&](nlohmann::json& feed) { c.change(world, feed); });
        world.start();
        world.updates->checkForUpdates();
        ASSERT_TRUE(world.waitFor(c.outcome)) << c.name;
        EXPECT_EQ(world.updates->message(), c.message) << c.name;
        EXPECT_EQ(world.updates->version(), "") << c.name << ": nothing is offered";
        // The decision falls on the feed alone, before a byte of the archive is requested.
        EXPECT_EQ(world.server.requestCount("/wynfold-1.5.tar.gz"), 0) << c.name;
        EXPECT_EQ(world.installed(), before) << c.name;
    }
}

TEST(FeedUpdater, AFolderHoldingOtherFilesIsNeverReplaced) {
    // ~/bin with the program, the library and two files of the user's.
    FeedWorld world;
    // Inside the home folder, so its place is no obstacle; what rules it out is that it has no
    // list and holds files of the user's.
    const auto bin = world.home / "bin";
    std::filesystem::create_directories(bin);
    writeFile(bin / "wynfold", "#!/bin/sh\necho 1.4\n");
    writeFile(bin / "libSkyLight.so", "library 1.4");
    writeFile(bin / "my-backup-script", "#!/bin/sh\n");
    writeFile(bin / "notes.txt", "mine");
    world.publish(tarGz(newBuild));
    world.start(std::nullopt, bin);
    world.updates->checkForUpdates();
    ASSERT_TRUE(world.waitFor(Phase::available));
    EXPECT_EQ(world.updates->message(), "This version needs a manual download from the publisher.");
    // The feed's `releasePage`, offered in place of an install.
    EXPECT_EQ(world.updates->informationURL(), "https://example.org/releases/1.5");
    world.updates->acceptUpdate();
    EXPECT_EQ(world.server.requestCount("/wynfold-1.5.tar.gz"), 0);
    EXPECT_EQ(readFile(bin / "notes.txt"), "mine");
    EXPECT_EQ(readFile(bin / "wynfold"), "#!/bin/sh\necho 1.4\n");

    // A list that names some files does not cover a file it leaves out, at any depth.
    FeedWorld listed;
    std::filesystem::create_directories(listed.programFolder / "docs");
    // The new build has a `docs` folder too, so replacing the program folder would have taken this
    // note with it.
    writeFile(listed.programFolder / "docs" / "notes.txt", "mine");
    listed.publish(tarGz(newBuild));
    listed.start();
    listed.updates->checkForUpdates();
    ASSERT_TRUE(listed.waitFor(Phase::available));
    EXPECT_EQ(listed.updates->message(),
              "This version needs a manual download from the publisher.");
}

TEST(FeedUpdater, AFilePutBesideTheProgramAfterTheOfferIsKept) {
    FeedWorld world;
    // Taken before the update and extended below with the user's file, so it describes what must
    // be on disk after the refusal.
    auto kept = world.installed();
    world.publish(tarGz(newBuild));
    world.start();
    world.updates->checkForUpdates();
    ASSERT_TRUE(world.waitFor(Phase::available));
    world.updates->acceptUpdate();
    ASSERT_TRUE(world.waitFor(Phase::ready));
    // Placed after the download is ready, when the check made for the offer has already passed;
    // the folder has to be checked again at the moment of the swap.
    writeFile(world.programFolder / "notes.txt", "mine");
    kept["wynfold/notes.txt"] = "mine";

    world.updates->acceptUpdate();
    ASSERT_TRUE(world.waitFor(Phase::failed));
    EXPECT_EQ(world.updates->message(),
              "Wynfold’s folder now holds files that are not Wynfold’s. Nothing was installed.");
    EXPECT_EQ(world.installed(), kept) << "the old program and the user's file, and no staging";
    EXPECT_TRUE(world.relaunches.empty());
}

// Plain http can come in at three points, each with its own world: the configured address, a
// redirect and the archive address inside the feed.
TEST(FeedUpdater, FeedsOverPlainHttpAreRefused) {
    FeedWorld world;
    world.publish(tarGz(newBuild));
    // Refused at start, so the check that follows sends no request.
    world.start(QStringLiteral("http://localhost/feed.json"));
    EXPECT_EQ(world.updates->startupError(),
              "Update checks are unavailable. The update feed must be an HTTPS address.");
    world.updates->checkForUpdates();
    EXPECT_EQ(world.server.requestCount("/feed.json"), 0);

    FeedWorld redirected;
    // The configured address is HTTPS and passes at start; only the server's answer leads to plain
    // http.
    redirected.server.serve("/feed.json",
                            {.status = 302, .location = "http://localhost:1/feed.json"});
    redirected.start();
    redirected.updates->checkForUpdates();
    ASSERT_TRUE(redirected.waitFor(Phase::failed));
    EXPECT_EQ(redirected.updates->message(), "The update feed could not be read.");

    FeedWorld plainArchive;
    // The archive's address is not part of the signed manifest, so the signature still holds and
    // the address itself has to be refused.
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
    // The folder is empty, so no foreign file can be the reason; lying outside `world.home` is
    // enough.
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
    world.publish(tarGz(newBuild), [&](nlohmann::json& feed) {
        feed["version"] = "1.4";
        feed["build"] = 212;
        // Version and build are signed, so the edited feed needs a new signature. It is made over
        // a second `tarGz(newBuild)` and fits the published archive only because equal entries
        // give equal bytes.
        feed["signature"] = world.signing.signBase64(releaseManifest("1.4", 212, tarGz(newBuild)));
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
        // Stored before `start`, so the updater finds the value as an earlier run would have left
        // it.
        if (c.stored) {
            ASSERT_TRUE(world.defaults.set(key, *c.stored).ok()) << c.name;
        }
        world.start();
        ASSERT_EQ(world.updates->startupError(), std::nullopt) << c.name;
        EXPECT_FALSE(world.updates->automaticallyChecks()) << c.name;
        // A damaged value is read as "off" but stays as it is until the user chooses.
        EXPECT_EQ(world.defaults.object(key), c.stored) << c.name << ": nothing is written unasked";

        world.updates->setAutomaticallyChecks(true);
        EXPECT_TRUE(world.updates->automaticallyChecks()) << c.name;
        // A new process: the settings are read again from their file by a new updater.
        world.updates.reset();
        // The updater is gone before its defaults are replaced, and the new object reads the file,
        // so a choice kept only in memory would be lost here.
        world.defaults = UserDefaults::persistent("app.wynfold", world.settingsFolder);
        EXPECT_EQ(world.defaults.boolean(key), true) << c.name;
        world.start();
        EXPECT_TRUE(world.updates->automaticallyChecks()) << c.name;

        world.updates->setAutomaticallyChecks(false);
        world.updates.reset();
        world.defaults = UserDefaults::persistent("app.wynfold", world.settingsFolder);
        world.start();
        // `true` was on disk before, so reading false shows that the new choice replaced it and is
        // not merely the default.
        EXPECT_FALSE(world.updates->automaticallyChecks()) << c.name;
    }
}

TEST(FeedUpdater, AnAutomaticCheckChoiceThatCannotBeStoredIsNotTaken) {
    FeedWorld world;
    // The settings folder's place is taken by a file, so no settings file can be written.
    writeFile(world.home / "blocked", "");
    // Replaced before `start`, so the updater works with settings that cannot be saved from the
    // outset.
    world.defaults = UserDefaults::persistent("app.wynfold", world.home / "blocked");
    world.start();
    // The write fails, and the getter must go on telling what is really stored; otherwise the
    // switch would show a choice that is lost at the next start.
    world.updates->setAutomaticallyChecks(true);
    EXPECT_FALSE(world.updates->automaticallyChecks()) << "the switch goes back";
}

} // namespace
} // namespace wynfold
