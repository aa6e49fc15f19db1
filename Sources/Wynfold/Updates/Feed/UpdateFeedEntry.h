// The update feed: one JSON object that names the newest build, where its archive lies and how
// to check it. Every field is checked before anything is downloaded.
//
//   {"version": "1.5", "build": 213, "notes": "<p>…</p>", "notesFormat": "html",
//    "archive": "https://…/wynfold-1.5.tar.gz", "size": 1234567, "sha256": "<64 hex digits>",
//    "signature": "<base64 Ed25519 signature of the entry's manifest>",
//    "releasePage": "https://…/releases/1.5"}
//
// The signature covers the manifest: the four fields that decide whether the build is newer and
// which bytes are installed, as the lines of `signedManifest`. Whoever serves the feed can
// therefore neither relabel an older signed build as newer nor swap its archive.
#pragma once

#include "WynfoldCore/Foundation/Result.h"
#include "WynfoldCore/Settings/BuildInfo.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wynfold {

struct UpdateFeedEntry {
    std::string version;                    // the display version, e.g. "1.5"
    std::int64_t build = 0;                 // increases with every release
    std::string notes;                      // release notes, HTML unless notesFormat says not
    std::optional<std::string> notesFormat; // "plain-text" or "html"
    std::string archiveURL;                 // https only
    std::uint64_t size = 0;                 // the archive's size in bytes
    std::string sha256;                     // lowercase hex
    std::string signature;                  // 64 bytes: Ed25519 over `signedManifest`
    std::optional<std::string> releasePage; // https only

    // Feeds and archives larger than these are refused unread.
    static constexpr std::uint64_t feedSizeLimit = 1 << 20;
    static constexpr std::uint64_t archiveSizeLimit = 512ULL << 20;
};

// The entry, or the user's sentence saying what is wrong with the feed.
Result<UpdateFeedEntry, std::string> parseUpdateFeed(std::string_view text);

// The text the release key signs for `entry`, one "name: value" line each, ending in a line
// feed:
//   Wynfold update
//   version: 1.5
//   build: 213
//   size: 1234567
//   sha256: <64 lowercase hex digits>
std::string signedManifest(const UpdateFeedEntry& entry);

// Whether `entry` is newer than the running build: by version, then by build number. A build
// without a version or build number counts as older than any release.
bool isNewerThan(const UpdateFeedEntry& entry, const BuildInfo& running);

} // namespace wynfold
