// The wipe removes only the client's fixed items inside the client's own folder, never through a
// link, and stops at the first item it cannot remove.
#include "TestSupport/TemporaryFolder.h"
#include "WynfoldCore/Analytics/AnalyticsStorage.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

using testing::TemporaryFolder;
using testing::writeFile;
namespace fs = std::filesystem;

// Doubles as the name of the queue's folder inside the client's folder, which is why the tests
// join it to paths.
constexpr const char* token = "wyn_Test123_token";

// The client's folder with its queue and installation file, and one file of someone else's.
struct ClientFolder {
    // Must stay declared before `folder`: members are initialized in declaration order, and the
    // initializer of `folder` uses it.
    TemporaryFolder root;
    fs::path folder = root / "app.wynfold";

    ClientFolder() {
        fs::create_directories(folder / token);
        writeFile(folder / token / "events.json", "{}");
        writeFile(folder / "installation.json", "{}");
        writeFile(folder / "notes.txt", "mine");
    }
};

TEST(AnalyticsStorage, ClearRemovesTheClientsItemsAndNothingElse) {
    ClientFolder client;
    ASSERT_TRUE(AnalyticsStorage::clear(client.folder, token));
    EXPECT_FALSE(fs::exists(client.folder / token));
    EXPECT_FALSE(fs::exists(client.folder / "installation.json"));
    EXPECT_TRUE(fs::exists(client.folder / "notes.txt"));
    // The first call already removed both items, so this one finds neither and still succeeds. A
    // client folder that does not exist counts as success too.
    EXPECT_TRUE(AnalyticsStorage::clear(client.folder, token)) << "missing items are skipped";
    EXPECT_TRUE(AnalyticsStorage::clear(client.root / "absent", token));
}

TEST(AnalyticsStorage, AnInvalidTokenRemovesNothing) {
    ClientFolder client;
    // The values fail in different ways: empty, a space, a slash or a dot, a wrong or
    // lower-case-only prefix, and a prefix without its underscore. A token becomes part of a path,
    // so a slash or dots could make it name something else.
    for (const char* bad :
         {"", "wyn_a b", "wyn_a/b", "wyn_a.b", "abc_token", "wyn_..", "WYN_token", "wyn"}) {
        const auto cleared = AnalyticsStorage::clear(client.folder, bad);
        ASSERT_FALSE(cleared) << bad;
        EXPECT_EQ(cleared.error(), std::make_error_code(std::errc::invalid_argument)) << bad;
    }
    EXPECT_TRUE(fs::exists(client.folder / token / "events.json"));
    // This file's name does not depend on the token, so its survival shows that the token is
    // checked before anything is removed.
    EXPECT_TRUE(fs::exists(client.folder / "installation.json"));
}

TEST(AnalyticsStorage, TheFolderIsOneItemNamedAfterTheApp) {
    const fs::path support = "/data";
    EXPECT_EQ(AnalyticsStorage::appDirectory(support, "app.wynfold").value(),
              support / "app.wynfold");
    // A missing app id gives a different error from a malformed one, so callers can tell the two
    // apart.
    EXPECT_EQ(AnalyticsStorage::appDirectory(support, "").error(),
              std::make_error_code(std::errc::no_such_file_or_directory))
        << "no app id";
    // Joining with an absolute path such as "/etc" discards the left side, and ".." climbs out of
    // it, so these ids would lead away from the support folder.
    for (const char* bad : {".", "..", "a/b", "/etc", "../app.wynfold"})
        EXPECT_EQ(AnalyticsStorage::appDirectory(support, bad).error(),
                  std::make_error_code(std::errc::invalid_argument))
            << bad;
}

TEST(AnalyticsStorage, ALinkIsNeverFollowed) {
    ClientFolder client;
    const auto linked = client.root / "linked";
    // The link leads to the real client folder, so a wipe that followed it would delete the file
    // checked below.
    fs::create_directory_symlink(client.folder, linked);
    const auto cleared = AnalyticsStorage::clear(linked, token);
    ASSERT_FALSE(cleared) << "a linked folder is refused";
    EXPECT_TRUE(fs::exists(client.folder / token / "events.json"));

    // An item that is a link goes as the link; what it points to stays.
    TemporaryFolder elsewhere;
    writeFile(elsewhere / "keep.json", "{}");
    // The real items have to go first, since a link cannot be created where an entry already
    // exists.
    fs::remove(client.folder / "installation.json");
    fs::create_symlink(elsewhere / "keep.json", client.folder / "installation.json");
    fs::remove_all(client.folder / token);
    fs::create_directory_symlink(elsewhere.path(), client.folder / token);
    ASSERT_TRUE(AnalyticsStorage::clear(client.folder, token));
    // `symlink_status` looks at the link itself. A plain `exists` on the path would follow the
    // link and report on its target instead.
    EXPECT_FALSE(fs::exists(fs::symlink_status(client.folder / "installation.json")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(client.folder / token)));
    // The token's link points to the folder holding this file, so a removal that went through the
    // link would have deleted it.
    EXPECT_TRUE(fs::exists(elsewhere / "keep.json"));
}

TEST(AnalyticsStorage, ClearStopsAtTheItemItCannotRemove) {
    ClientFolder client;
    std::vector<fs::path> tried;
    // Records each item before deciding its fate, so the list shows what was attempted and not
    // only what was removed. Items other than the token's folder go to the real removal.
    const auto failing = [&](const fs::path& item) {
        tried.push_back(item);
        if (item.filename() == token)
            return std::make_error_code(std::errc::permission_denied);
        return AnalyticsStorage::removeItem(item);
    };
    const auto cleared = AnalyticsStorage::clear(client.folder, token, failing);
    ASSERT_FALSE(cleared);
    EXPECT_EQ(cleared.error(), std::make_error_code(std::errc::permission_denied));
    // A single entry shows both that the token's folder comes first and that its failure ended the
    // run.
    EXPECT_EQ(tried, std::vector<fs::path>{client.folder / token}) << "the order: token first";
    EXPECT_TRUE(fs::exists(client.folder / "installation.json")) << "later items are not tried";

    // With the installation file failing, the token's folder is already gone and stays gone.
    const auto failingLater = [&](const fs::path& item) {
        // Now the first item succeeds and the second fails, which shows that a failed wipe can be
        // a partial one: nothing already removed is put back.
        if (item.filename() == "installation.json")
            return std::make_error_code(std::errc::permission_denied);
        return AnalyticsStorage::removeItem(item);
    };
    EXPECT_FALSE(AnalyticsStorage::clear(client.folder, token, failingLater));
    EXPECT_FALSE(fs::exists(client.folder / token));
}

} // namespace
} // namespace wynfold
