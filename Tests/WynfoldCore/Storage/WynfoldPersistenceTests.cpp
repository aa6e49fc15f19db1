// The one file writer replaces a file in one step: a reader finds the old content or the whole
// new one, and every failure leaves the old file as it was.
#include "TestSupport/FileModesEnforced.h"
#include "TestSupport/Patience.h"
#include "TestSupport/TemporaryFolder.h"
#include "WynfoldCore/Storage/DefaultsFile.h"
#include "WynfoldCore/Storage/WynfoldPersistence.h"

#include <csignal>
#include <gtest/gtest.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace wynfold {
namespace {

using nlohmann::json;
using testing::readFile;
using testing::TemporaryFolder;
using testing::writeFile;

// Checks how WynfoldPersistence puts JSON, bytes or pieces of text into a file through a temporary
// file in the same folder. The tests make the write fail at different stages, or change the folder
// under it, then look at three things: the error's stage or code, the content at the target, and
// the number of entries in the folder, which gives away a leftover temporary file. Links are
// followed to the file they lead to, under conditions of their own. The last test covers the
// sentences made from the errors.
mode_t modeOf(const std::filesystem::path& path) {
    struct stat status {};
    ::stat(path.c_str(), &status);
    // Keeps the permission bits and drops the file type. The zeroed struct makes a failed stat()
    // give 0, which matches none of the expected modes.
    return status.st_mode & 0777;
}

// Counts direct entries, names with a leading dot among them, so the hidden temporary files are
// counted too.
std::size_t entriesIn(const std::filesystem::path& folder) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                                  std::filesystem::directory_iterator()));
}

TEST(WynfoldPersistence, CreatesMissingPrivateFoldersThenTheFile) {
    TemporaryFolder folder;
    // Two levels are missing, so the test sees that each folder made on the way is private, not
    // just the last.
    const auto target = folder / "Application Support/Vantrel/setups.json";

    ASSERT_TRUE(WynfoldPersistence::write(json::array({1, "two"}), target).ok());

    EXPECT_EQ(readFile(target), R"([1,"two"])");
    EXPECT_EQ(modeOf(folder / "Application Support"), 0700u);
    EXPECT_EQ(modeOf(target.parent_path()), 0700u);
    EXPECT_EQ(modeOf(target), 0600u);
    EXPECT_EQ(entriesIn(target.parent_path()), 1u) << "no temporary file is left behind";
}

TEST(WynfoldPersistence, ShorterContentReplacesTheWholeFile) {
    TemporaryFolder folder;
    const auto target = folder / "setups.json";
    // Much longer than the new content: writing over it in place without cutting it would leave
    // "[]" followed by the rest of the old text.
    writeFile(target, std::string(4096, 'x'));

    ASSERT_TRUE(WynfoldPersistence::write(json::array(), target).ok());

    EXPECT_EQ(readFile(target), "[]");
}

TEST(WynfoldPersistence, NonFiniteNumberTouchesNothing) {
    TemporaryFolder folder;
    const auto target = folder / "new-folder/setups.json";

    // nlohmann::json writes NaN and infinity as null, so without a check of their own they would
    // be lost without an error.
    for (double bad :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        const auto written =
            WynfoldPersistence::write(json{{"size", json::array({1.0, bad})}}, target);
        ASSERT_FALSE(written.ok());
        EXPECT_EQ(written.error().stage, PersistenceError::Stage::encoding);
    }
    // The encoding is done before the file system is touched, so a value that cannot be stored
    // leaves not even a folder.
    EXPECT_FALSE(std::filesystem::exists(target.parent_path())) << "no folder is created";
}

TEST(WynfoldPersistence, FileStandingWhereTheFolderShouldBeIsAnError) {
    TemporaryFolder folder;
    writeFile(folder / "Vantrel", "a file, not a folder");

    const auto written = WynfoldPersistence::write(json::array(), folder / "Vantrel/setups.json");

    ASSERT_FALSE(written.ok());
    // The stage tells a folder that could not be made from a file that could not be written.
    EXPECT_EQ(written.error().stage, PersistenceError::Stage::folderCreation);
    EXPECT_EQ(readFile(folder / "Vantrel"), "a file, not a folder");
}

TEST(WynfoldPersistence, ReadOnlyFolderKeepsTheOldFile) {
    TemporaryFolder folder;
    const auto target = folder / "setups.json";
    writeFile(target, "[\"old\"]");
    // Without write permission no entry can be added to the folder, so the temporary file cannot
    // be made. The old file itself is still writable, so a writer that changed it in place would
    // get through and fail this test.
    std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_read |
                                                    std::filesystem::perms::owner_exec);

    const auto written = [&] {
        testing::FileModesEnforced modes;
        EXPECT_TRUE(modes.applies());
        return WynfoldPersistence::write(json::array({"new"}), target);
    }();
    // Restored before the assertions, because a failed ASSERT returns at once and would leave a
    // folder that cannot be cleaned up.
    std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_all);

    ASSERT_FALSE(written.ok());
    EXPECT_EQ(written.error().stage, PersistenceError::Stage::writing);
    EXPECT_EQ(readFile(target), "[\"old\"]");
}

// A file-size limit makes the write fail part-way, whoever runs the test.
class FileSizeLimit {
public:
    // The limit holds for the whole process, so an object of this type should live only around the
    // one write that is meant to fail.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
        // ignored, the write fails with EFBIG instead, and the code under test can handle it.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        // Only the soft limit is lowered. The hard limit stays, so the destructor can raise the
        // soft one again without privileges.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit is lifted before the handler comes back, so the signal is never at its default
    // action while the low limit still holds.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    // The limits as they were, both soft and hard, put back by the destructor.
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST(WynfoldPersistence, FailurePartWayKeepsTheOldFileWhole) {
    TemporaryFolder folder;
    const auto target = folder / "setups.json";
    writeFile(target, "[\"old\"]");

    // Declared outside the block so that the result outlives the limit, and the checks run with
    // the limit already lifted.
    Result<void, PersistenceError> written;
    {
        FileSizeLimit limit(16);
        // The encoded array is 1004 bytes, the 1000 letters with two quotes and two brackets, so
        // the limit of 16 stops it after it has begun.
        written = WynfoldPersistence::write(json::array({std::string(1000, 'n')}), target);
    }

    ASSERT_FALSE(written.ok());
    EXPECT_EQ(written.error().stage, PersistenceError::Stage::writing);
    EXPECT_EQ(readFile(target), "[\"old\"]");
    EXPECT_EQ(entriesIn(folder.path()), 1u) << "the partial temporary file is removed";
}

TEST(WynfoldPersistence, PiecesAreWrittenInOrderAsOneFile) {
    TemporaryFolder folder;
    const auto target = folder / "setups.json";
    writeFile(target, "[\"old\"]");
    // More pieces than one system call takes, empty ones among them.
    std::vector<std::string> texts;
    std::string whole;
    // Linux takes at most 1024 buffers in one writev(), so 3000 pieces need several calls, and the
    // writer has to carry on where the last one ended. Every seventh text, from index 0 on, is
    // empty.
    for (int index = 0; index < 3000; ++index) {
        texts.push_back(index % 7 == 0 ? std::string() : std::to_string(index) + ",");
        whole += texts.back();
    }
    // The views are made only once `texts` has stopped growing: a reallocation moves the strings,
    // and views of the short ones would be left dangling.
    const std::vector<std::string_view> pieces(texts.begin(), texts.end());

    ASSERT_TRUE(WynfoldPersistence::writePieces(pieces, target));
    EXPECT_EQ(readFile(target), whole);

    Result<void, PersistenceError> written;
    {
        // The same pieces now fail over the file the first write made, which is far longer than 16
        // bytes.
        FileSizeLimit limit(16);
        written = WynfoldPersistence::writePieces(pieces, target);
    }
    ASSERT_FALSE(written.ok());
    EXPECT_EQ(readFile(target), whole) << "a failure part-way keeps the old file whole";
    EXPECT_EQ(entriesIn(folder.path()), 1u);
}

TEST(WynfoldPersistence, StartUpRemovesOnlyItsOwnStaleTemporaryFiles) {
    TemporaryFolder folder;
    const std::string uuid = "0F8FAD5B-D9CB-469F-A165-70867728950E";
    // A stale file's name is a dot, the target's name, a dot, an upper-case UUID and ".tmp". Each
    // name that stays breaks one part of this: the leading dot, the target's name, the UUID or its
    // case.
    const struct {
        std::string name;
        bool removed;
    } cases[] = {
        {".setups.json." + uuid + ".tmp", true},
        {".app.wynfold.json." + uuid + ".tmp", true},
        {"setups.json", false},
        {".setups.json.0f8fad5b-d9cb-469f-a165-70867728950e.tmp", false}, // not how we write
        {".setups.json.tmp", false},
        {"notes." + uuid + ".tmp", false},
        {"." + uuid + ".tmp", false},
    };
    for (const auto& example : cases)
        writeFile(folder / example.name, "x");
    // Things of our naming that are not our files are left alone too.
    std::filesystem::create_directory(folder / (".folder." + uuid + ".tmp"));
    // The link leads to a file that stays, so the check on it asks whether the link itself is
    // still there.
    std::filesystem::create_symlink(folder / "setups.json", folder / (".link." + uuid + ".tmp"));

    // Two counts only the files removed: the folder and the link match by name but are not regular
    // files.
    EXPECT_EQ(WynfoldPersistence::removeStaleTemporaryFiles(folder.path()), 2u);

    for (const auto& example : cases)
        EXPECT_EQ(std::filesystem::exists(folder / example.name), !example.removed) << example.name;
    EXPECT_TRUE(std::filesystem::exists(folder / (".folder." + uuid + ".tmp")));
    EXPECT_TRUE(std::filesystem::is_symlink(folder / (".link." + uuid + ".tmp")));
    // A folder that does not exist yet, as at a first start, has nothing to remove and is no
    // error.
    EXPECT_EQ(WynfoldPersistence::removeStaleTemporaryFiles(folder / "missing"), 0u);
}

TEST(WynfoldPersistence, AFileThatIsALinkStaysOneAndWhatItLeadsToIsReplaced) {
    TemporaryFolder folder;
    const auto synced = folder / "Synced";
    std::filesystem::create_directories(synced);
    std::filesystem::create_directories(folder / "Vantrel");
    writeFile(synced / "setups.json", "[1]");
    // A link to a link, the last one relative.
    std::filesystem::create_symlink("../Synced/setups.json", folder / "Vantrel" / "linked.json");
    // The chain is setups.json, then linked.json, then ../Synced/setups.json, the last counted
    // from the folder of linked.json. Replacing either link by a file would cut the user's folder
    // off from the synced one.
    std::filesystem::create_symlink("linked.json", folder / "Vantrel" / "setups.json");

    ASSERT_TRUE(WynfoldPersistence::write(json::array({2}), folder / "Vantrel/setups.json"));

    EXPECT_TRUE(std::filesystem::is_symlink(folder / "Vantrel/setups.json"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "Vantrel/linked.json"));
    EXPECT_EQ(readFile(synced / "setups.json"), "[2]");
    // A rename works only within one file system, so the temporary file has to be made beside the
    // file it replaces, not beside the link.
    EXPECT_EQ(entriesIn(synced), 1u) << "the temporary file went into the target's folder";
    EXPECT_EQ(entriesIn(folder / "Vantrel"), 2u);
}

// Missing folders are made along the file's own path but not behind a link, where a missing folder
// may be a disk that is not mounted. In each case the link must still lead where it did.
TEST(WynfoldPersistence, ALinkIntoAMissingFolderOrToAFolderIsNotWrittenThrough) {
    TemporaryFolder folder;
    std::filesystem::create_directories(folder / "Vantrel");
    std::filesystem::create_directories(folder / "a folder");
    const struct {
        std::filesystem::path target;
        int code;
    } cases[] = {
        {folder / "unmounted/setups.json", ENOENT},
        {folder / "a folder", EISDIR},
        {folder / "circle.json", ELOOP},
    };
    // A link to itself, so following it never reaches a file and ends in ELOOP.
    std::filesystem::create_symlink(folder / "circle.json", folder / "circle.json");
    for (const auto& example : cases) {
        const auto file = folder / "Vantrel/setups.json";
        // Removes the link of the round before, not what it leads to. In the first round there is
        // nothing to remove, which is no error.
        std::filesystem::remove(file);
        std::filesystem::create_symlink(example.target, file);

        const auto written = WynfoldPersistence::write(json::array(), file);

        ASSERT_FALSE(written) << example.target;
        EXPECT_EQ(written.error().code.value(), example.code) << example.target;
        EXPECT_EQ(std::filesystem::read_symlink(file), example.target);
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "unmounted")) << "no folder is made there";
    EXPECT_EQ(entriesIn(folder / "a folder"), 0u);
}

TEST(WynfoldPersistence, WithItsKindALinkIsWrittenThroughOnlyToNothingOrAFileOfThatKind) {
    TemporaryFolder folder;
    const auto elsewhere = folder / "Elsewhere";
    std::filesystem::create_directories(elsewhere / "a folder");
    std::filesystem::create_directories(folder / "Vantrel");
    const auto file = folder / "Vantrel/settings.json";
    // The kind joins a decoder, the words used for it in messages, and the most bytes to read. The
    // limit of 64 is small so that a short text can go over it.
    const auto kind = storedFileKind<&DefaultsFile::decode>("a settings file", 64);
    // Builds the whole expected sentence: the link, its target, what the target failed to be, and
    // then the cause.
    const auto refusal = [&](const std::string& target, const std::string& cause) {
        return file.string() + " is a link to " + target +
               ", which does not read as a settings file, so Wynfold left both as they were. " +
               cause;
    };
    // Each name is also the name of the link's target in the folder elsewhere. "a folder" matches
    // the directory made above, so its content is absent although something does stand there.
    const struct {
        const char* name;
        std::optional<std::string> content; // of the file the link leads to; absent: none
        std::string reason;                 // empty: written through
    } cases[] = {
        {"nothing there yet", std::nullopt, ""},
        {"a file of that kind", R"({"shown":{"bool":true}})", ""},
        {"someone else's file", "PATH=/usr/bin\n",
         refusal((elsewhere / "someone else's file").string(),
                 (elsewhere / "someone else's file").string() +
                     " is malformed: the text is not valid JSON.")},
        {"a file larger than its reader reads", "{\"padding\":\"" + std::string(64, 'x') + "\"}",
         refusal((elsewhere / "a file larger than its reader reads").string(),
                 (elsewhere / "a file larger than its reader reads").string() +
                     " is larger than 64 bytes, the most Wynfold reads.")},
        {"a folder", std::nullopt,
         refusal((elsewhere / "a folder").string(),
                 (elsewhere / "a folder").string() + " is a folder, not a file.")},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        const auto target = elsewhere / example.name;
        if (example.content)
            writeFile(target, *example.content);
        std::filesystem::remove(file);
        std::filesystem::create_symlink(target, file);
        // Counted after the target is in place, so that any difference afterwards comes from the
        // write alone.
        const auto before = entriesIn(elsewhere);

        const auto written = WynfoldPersistence::write(json::object(), file, kind);

        EXPECT_EQ(std::filesystem::read_symlink(file), target) << "the link stays as it was";
        // An empty reason marks the cases in which the target is absent or already of that kind;
        // both must end up holding the new "{}".
        if (example.reason.empty()) {
            ASSERT_TRUE(written) << written.error().description();
            EXPECT_EQ(readFile(target), "{}");
            continue;
        }
        ASSERT_FALSE(written);
        EXPECT_EQ(written.error().stage, PersistenceError::Stage::linkRefused);
        EXPECT_EQ(written.error().reason(), example.reason);
        if (example.content) {
            EXPECT_EQ(readFile(target), *example.content);
        }
        // A refusal must come without a trace in the target's folder, which belongs to someone
        // else.
        EXPECT_EQ(entriesIn(elsewhere), before) << "no temporary file is left";
    }
}

TEST(WynfoldPersistence, AWriteLandsInTheFolderItCheckedWhateverIsPutAtItsPathMeanwhile) {
    // The data folder is renamed right after the write checked it, and another one with the
    // user's own setups takes its place, as a backup put back does. Its setups.json is a file,
    // or a link into a synced folder in both folders.
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "a link" : "a file");
        TemporaryFolder folder;
        const auto data = folder / "Vantrel";
        const auto moved = folder / "Vantrel.old";
        const auto synced = folder / "Synced";
        std::filesystem::create_directories(data);
        std::filesystem::create_directories(synced);
        // Where each folder's setups are: its own file, or the file its link leads to.
        const auto ours = linked ? synced / "ours.json" : moved / "setups.json";
        const auto theirs = linked ? synced / "theirs.json" : data / "setups.json";
        // Sets up one folder in either form. Without links the text goes to the folder's current
        // path and `setups` is not used, since for our own folder it names the place after the
        // rename.
        const auto store = [&](const std::filesystem::path& folderNow,
                               const std::filesystem::path& setups, const std::string& text) {
            writeFile(linked ? setups : folderNow / "setups.json", text);
            if (linked)
                std::filesystem::create_symlink(setups, folderNow / "setups.json");
        };
        store(data, ours, R"(["old"])");
        // The write calls this once it has checked the folder, which makes the swap happen at the
        // same point in every run. Returning success lets the write go on.
        const FolderCheck swapAfterTheCheck = [&](int) -> Result<void, std::string> {
            std::filesystem::rename(data, moved);
            std::filesystem::create_directories(data);
            store(data, theirs, R"(["the user's"])");
            return {};
        };

        const auto written = WynfoldPersistence::write(json::array({"new"}), data / "setups.json",
                                                       std::nullopt, swapAfterTheCheck);

        ASSERT_TRUE(written) << written.error().description();
        // The new text must follow the folder that was checked. A writer that looked the path up
        // again would replace the user's setups instead.
        EXPECT_EQ(readFile(ours), R"(["new"])");
        EXPECT_EQ(readFile(theirs), R"(["the user's"])") << "the new folder's setups stay";
        EXPECT_EQ(entriesIn(moved), 1u) << "no temporary file is left";
        EXPECT_EQ(entriesIn(data), 1u);
        // With links the synced folder holds the two targets and nothing more; without them it is
        // never used.
        EXPECT_EQ(entriesIn(synced), linked ? 2u : 0u);
    }
}

TEST(WynfoldPersistence, AFolderRenamedWhileAWriteIsUnderWayReceivesTheWholeFile) {
    TemporaryFolder folder;
    const auto data = folder / "Vantrel";
    const auto moved = folder / "Vantrel.old";
    std::filesystem::create_directories(data);
    writeFile(data / "setups.json", "[]");
    // The folder is renamed and a new one made in its place the moment the write has made its
    // temporary file, while it writes a large file.
    const int watch = ::inotify_init1(IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    // The watch is set before the write starts, so the creation of the temporary file cannot be
    // missed. The assertions also come before the thread, as returning while it is still joinable
    // would end the process.
    ASSERT_GE(::inotify_add_watch(watch, data.c_str(), IN_CREATE), 0);
    bool swapped = false;
    std::thread swapper([&] {
        pollfd readable{.fd = watch, .events = POLLIN, .revents = 0};
        // The wait has a limit, so a write that makes no new entry fails the test rather than
        // hanging it.
        if (::poll(&readable, 1, static_cast<int>(testing::patience.count())) != 1)
            return;
        std::filesystem::rename(data, moved);
        std::filesystem::create_directories(data);
        // A plain bool is enough: it is read only after join(), which orders the two threads.
        swapped = true;
    });
    // At 32 MiB the write takes long enough for the other thread to swap the folders while it is
    // under way.
    const std::string large(32 << 20, 'x');

    const auto written = WynfoldPersistence::writeBytes(large, data / "setups.json");
    swapper.join();
    ::close(watch);

    // Without the swap the checks below would say nothing about a folder that moves.
    ASSERT_TRUE(swapped);
    ASSERT_TRUE(written) << written.error().description();
    EXPECT_EQ(std::filesystem::file_size(moved / "setups.json"), large.size());
    EXPECT_EQ(entriesIn(moved), 1u) << "no temporary file is left in the folder moved away";
    // The rename into place must go to the folder that was opened. By path it would fail or land
    // in this new, empty folder.
    EXPECT_EQ(entriesIn(data), 0u) << "nothing reaches the new folder";
}

TEST(PersistenceError, TheReasonSaysWhyInTheUsersWords) {
    // The code is an errno value in the generic category, where 0 stands for no system error.
    const auto error = [](PersistenceError::Stage stage, std::string detail, int code) {
        return PersistenceError{stage, std::move(detail),
                                std::error_code(code, std::generic_category())};
    };
    using Stage = PersistenceError::Stage;
    const std::string file = "/home/ada/.local/share/Vantrel/setups.json";
    // Known codes get a sentence of their own, which names the folder where that helps: for a
    // failed write it is the detail without its file name, for a failed folder creation the detail
    // as it is. EIO has no such sentence and falls back to the path with the system's message.
    // With code 0 the stage alone decides.
    const struct {
        PersistenceError error;
        std::string reason;
    } cases[] = {
        {error(Stage::writing, file, ENOSPC), "The disk is full."},
        {error(Stage::writing, file, EDQUOT), "The disk is full."},
        {error(Stage::writing, file, EFBIG), "The file is larger than this system allows."},
        {error(Stage::writing, file, EACCES),
         "Wynfold may not write to /home/ada/.local/share/Vantrel."},
        {error(Stage::writing, file, EROFS), "The disk is read-only."},
        {error(Stage::writing, "/media/sync/setups.json", ENOENT),
         "The folder /media/sync does not exist."},
        {error(Stage::folderCreation, "/home/ada/.local/share/Vantrel", ENOTDIR),
         "/home/ada/.local/share/Vantrel is not a folder."},
        {error(Stage::writing, file, EIO),
         "The file could not be written: " + file + " (Input/output error)."},
        {error(Stage::encoding, "a number is not finite", 0), "A value could not be stored."},
        {error(Stage::refused, file, 0), "The file could not be read, so it is left as it is."},
    };
    for (const auto& example : cases)
        EXPECT_EQ(example.error.reason(), example.reason);
}

} // namespace
} // namespace wynfold
