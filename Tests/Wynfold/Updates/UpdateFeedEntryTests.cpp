// The update feed's reading: what a well-formed entry gives, which faults refuse it before any
// download, the manifest its signature covers, and which builds count as newer.
#include "Wynfold/Updates/Feed/ArchiveCheck.h"
#include "Wynfold/Updates/Feed/UpdateFeedEntry.h"

#include <QByteArray>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace wynfold {
namespace {

// A valid feed that the tests below change one field at a time, so that a refusal can only come
// from that field. The signature has the right form, 88 base64 characters for 64 bytes, which is
// enough for parsing; whether it matches the manifest is a separate check.
nlohmann::json goodFeed() {
    return {{"version", "1.5"},
            {"build", 213},
            {"notes", "Faster"},
            {"archive", "https://example.org/wynfold-1.5.tar.gz"},
            {"size", 1000},
            {"sha256", std::string(64, 'a')},
            {"signature", std::string(86, 'A') + "=="}};
}

// The signature comes out decoded, 64 bytes and not 88 characters. The release page may be
// missing.
TEST(UpdateFeedEntry, AWellFormedFeedGivesItsEntry) {
    const auto entry = parseUpdateFeed(goodFeed().dump());
    ASSERT_TRUE(entry) << entry.error();
    EXPECT_EQ(entry->version, "1.5");
    EXPECT_EQ(entry->build, 213);
    EXPECT_EQ(entry->size, 1000U);
    EXPECT_EQ(entry->signature.size(), 64U);
    EXPECT_EQ(entry->releasePage, std::nullopt);
}

// Some less obvious rows: the version goes into a manifest made of lines, so "1.5\nbuild: 999"
// would add a build line of its own. The digest must be lowercase hex. "AAAA" is proper base64 but
// gives 3 bytes, not 64. A size of zero is malformed, while 1 << 40 bytes is well formed but too
// large.
TEST(UpdateFeedEntry, FaultsAreRefusedWithTheirSentence) {
    const std::string malformed = "The update feed is malformed.";
    const std::string notHttps = "The update feed names an address that is not HTTPS.";
    const std::vector<std::pair<std::function<void(nlohmann::json&)>, std::string>> cases{
        {[](auto& feed) { feed.erase("version"); }, malformed},
        {[](auto& feed) { feed["version"] = ""; }, malformed},
        {[](auto& feed) { feed["version"] = "1.5\nbuild: 999"; }, malformed},
        {[](auto& feed) { feed["version"] = "1.5 beta"; }, malformed},
        {[](auto& feed) { feed["build"] = "213"; }, malformed},
        {[](auto& feed) { feed["size"] = -1; }, malformed},
        {[](auto& feed) { feed["sha256"] = std::string(64, 'A'); }, malformed},
        {[](auto& feed) { feed["archive"] = "http://example.org/a.tar.gz"; }, notHttps},
        {[](auto& feed) { feed["archive"] = "file:///etc/passwd"; }, notHttps},
        {[](auto& feed) { feed["releasePage"] = "javascript:alert(1)"; }, notHttps},
        {[](auto& feed) { feed["signature"] = "not base64!"; }, "The update is not signed."},
        {[](auto& feed) { feed["signature"] = "AAAA"; }, "The update is not signed."},
        {[](auto& feed) { feed["size"] = 0; }, malformed},
        {[](auto& feed) { feed["size"] = 1ULL << 40; },
         "The update is larger than Wynfold accepts."},
    };
    for (const auto& [change, message] : cases) {
        auto feed = goodFeed();
        change(feed);
        const auto entry = parseUpdateFeed(feed.dump());
        ASSERT_FALSE(entry) << feed.dump();
        EXPECT_EQ(entry.error(), message) << feed.dump();
    }
    // Valid JSON is not enough: the top level must be an object.
    EXPECT_FALSE(parseUpdateFeed("[1]"));
    EXPECT_FALSE(parseUpdateFeed(R"({"version": "1", "version": "2"})"));
}

// The notes and the archive's address are not part of the signed text. The archive is tied to it
// by size and digest, wherever it is downloaded from.
TEST(UpdateFeedEntry, TheManifestIsTheSignedLinesOfWhatDecides) {
    const auto entry = parseUpdateFeed(goodFeed().dump());
    ASSERT_TRUE(entry) << entry.error();
    EXPECT_EQ(signedManifest(*entry),
              "Wynfold update\nversion: 1.5\nbuild: 213\nsize: 1000\nsha256: " +
                  std::string(64, 'a') + "\n");
}

// The signature belongs to the exact version, build, size and digest in goodFeed(), so changing
// any of these there calls for a new signature here.
TEST(UpdateFeedEntry, ASignatureMadeTheDocumentedWayCoversTheManifest) {
    // Made with the openssl commands of docs/hacking.md for this entry, with a key of its own.
    const std::string publicKey =
        QByteArray::fromBase64("Sdl6zeRS2lNkac2acUM+KHtO8VLVhEHyGqoxbDzpImE=").toStdString();
    auto feed = goodFeed();
    feed["signature"] =
        "UhKGjRRQNu6jAj4u55zKybSu3k4rRXdbvn6wbu4/R4XZexg8MLpgliYqLyYtobs41D+ANObrZfU+d2C4"
        "uB8mAw==";
    const auto entry = parseUpdateFeed(feed.dump());
    ASSERT_TRUE(entry) << entry.error();
    EXPECT_TRUE(checkManifestSignature(*entry, publicKey));

    // Each change starts from a fresh copy of the valid entry, which shows that every one of the
    // four signed fields is covered on its own.
    for (const auto& change : std::vector<std::function<void(UpdateFeedEntry&)>>{
             [](auto& other) { other.version = "1.6"; }, [](auto& other) { other.build = 214; },
             [](auto& other) { other.size = 1001; },
             [](auto& other) { other.sha256 = std::string(64, 'b'); }}) {
        auto other = *entry;
        change(other);
        const auto checked = checkManifestSignature(other, publicKey);
        ASSERT_FALSE(checked);
        EXPECT_EQ(checked.error(), "The update’s signature is not valid. Nothing was installed.");
    }
}

// Version parts are compared as numbers, so "1.10" is above "1.4", and a missing part counts as
// zero, so "1.4.0" equals "1.4". The build decides only between equal versions: 213 is newer than
// 212, 212 is not, and build 999 can't lift "1.3.9" over "1.4".
TEST(UpdateFeedEntry, NewerByVersionThenBuild) {
    const BuildInfo running{.shortVersion = "1.4", .buildNumber = "212"};
    const std::vector<std::tuple<std::string, std::int64_t, bool>> cases{
        {"1.5", 1, true},      {"1.10", 1, true},     {"1.4", 213, true}, {"1.4", 212, false},
        {"1.4.0", 212, false}, {"1.3.9", 999, false}, {"2", 1, true},
    };
    for (const auto& [version, build, newer] : cases)
        EXPECT_EQ(isNewerThan({.version = version, .build = build}, running), newer)
            << version << " " << build;
    // Against a default BuildInfo even a very low version counts as newer.
    EXPECT_TRUE(isNewerThan({.version = "0.1", .build = 1}, BuildInfo{}));
}

} // namespace
} // namespace wynfold
