// The one file writer replaces a file in one step: a reader finds the old content or the whole
// new one, and every failure leaves the old file as it was.
#include "TestSupport/TemporaryFolder.h"
#include "WynfoldCore/Storage/WynfoldPersistence.h"

#include <csignal>
#include <gtest/gtest.h>
#include <limits>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wynfold {
namespace {

using nlohmann::json;
using testing::readFile;
using testing::TemporaryFolder;
using testing::writeFile;

mode_t modeOf(const std::filesystem::path& path) {
    struct stat status {};
    ::stat(path.c_str(), &status);
    return status.st_mode & 0777;
}

std::size_t entriesIn(const std::filesystem::path& folder) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                                  std::filesystem::directory_iterator()));
}

TEST(WynfoldPersistence, CreatesMissingPrivateFoldersThenTheFile) {
    TemporaryFolder folder;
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
    writeFile(target, std::string(4096, 'x'));

    ASSERT_TRUE(WynfoldPersistence::write(json::array(), target).ok());

    EXPECT_EQ(readFile(target), "[]");
}

TEST(WynfoldPersistence, NonFiniteNumberTouchesNothing) {
    TemporaryFolder folder;
    const auto target = folder / "new-folder/setups.json";

    for (double bad :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        const auto written =
            WynfoldPersistence::write(json{{"size", json::array({1.0, bad})}}, target);
        ASSERT_FALSE(written.ok());
        EXPECT_EQ(written.error().stage, PersistenceError::Stage::encoding);
    }
    EXPECT_FALSE(std::filesystem::exists(target.parent_path())) << "no folder is created";
}

TEST(WynfoldPersistence, FileStandingWhereTheFolderShouldBeIsAnError) {
    TemporaryFolder folder;
    writeFile(folder / "Vantrel", "a file, not a folder");

    const auto written = WynfoldPersistence::write(json::array(), folder / "Vantrel/setups.json");

    ASSERT_FALSE(written.ok());
    EXPECT_EQ(written.error().stage, PersistenceError::Stage::folderCreation);
    EXPECT_EQ(readFile(folder / "Vantrel"), "a file, not a folder");
}

TEST(WynfoldPersistence, ReadOnlyFolderKeepsTheOldFile) {
    if (::geteuid() == 0)
        GTEST_SKIP()
            << "the superuser writes into read-only folders; the size-limit test covers it";
    TemporaryFolder folder;
    const auto target = folder / "setups.json";
    writeFile(target, "[\"old\"]");
    std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_read |
                                                    std::filesystem::perms::owner_exec);

    const auto written = WynfoldPersistence::write(json::array({"new"}), target);

    ASSERT_FALSE(written.ok());
    EXPECT_EQ(written.error().stage, PersistenceError::Stage::writing);
    EXPECT_EQ(readFile(target), "[\"old\"]");
}

// A file-size limit makes the write fail part-way, whoever runs the test.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST(WynfoldPersistence, FailurePartWayKeepsTheOldFileWhole) {
    TemporaryFolder folder;
    const auto target = folder / "setups.json";
    writeFile(target, "[\"old\"]");

    Result<void, PersistenceError> written;
    {
        FileSizeLimit limit(16);
        written = WynfoldPersistence::write(json::array({std::string(1000, 'n')}), target);
    }

    ASSERT_FALSE(written.ok());
    EXPECT_EQ(written.error().stage, PersistenceError::Stage::writing);
    EXPECT_EQ(readFile(target), "[\"old\"]");
    EXPECT_EQ(entriesIn(folder.path()), 1u) << "the partial temporary file is removed";
}

} // namespace
} // namespace wynfold
