/*
 * Turns the feed's text into an entry whose fields have passed their shape checks, rebuilds the
 * text that its signature covers, and decides whether it is newer than the running build. The
 * parser decodes the signature but does not verify it. Parsing has to come first, because the
 * manifest text relies on the version and hash holding only the characters checked there. The
 * first failed check returns a sentence and no entry.
 */
#include "Wynfold/Updates/Feed/UpdateFeedEntry.h"

#include "WynfoldCore/Storage/StrictJSON.h"

#include <QByteArray>
#include <QUrl>
#include <algorithm>
#include <charconv>
#include <vector>

namespace wynfold {

namespace {

const std::string malformed = "The update feed is malformed.";

bool isHttpsURL(const std::string& text) {
    const QUrl url(QString::fromStdString(text), QUrl::StrictMode);
    return text.starts_with("https://") && url.isValid() && !url.host().isEmpty();
}

// A version is one word of the characters a build may name its version with, so that every
// manifest line stays one line.
bool isVersionText(const std::string& text) {
    return !text.empty() && std::ranges::all_of(text, [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
               c == '.' || c == '_' || c == '+' || c == '~' || c == '-';
    });
}

bool isLowerHex(const std::string& text, std::size_t length) {
    return text.size() == length && std::ranges::all_of(text, [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// A missing key and a value of another type both give nothing: for a required key that makes the
// feed malformed, for an optional one it reads as absent.
std::optional<std::string> text(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string())
        return std::nullopt;
    return found->get<std::string>();
}

// "1.10.2" as {1, 10, 2}; anything that is not dotted numbers compares as nothing.
std::vector<long> versionParts(const std::string& version) {
    std::vector<long> parts;
    const char* at = version.data();
    const char* end = at + version.size();
    while (at < end) {
        long part = 0;
        const auto [next, error] = std::from_chars(at, end, part);
        // No digits, as in "1..2", or a number too large for a long empties the whole version
        // instead of keeping the parts before it.
        if (error != std::errc())
            return {};
        parts.push_back(part);
        at = next;
        if (at < end && *at != '.')
            return {};
        if (at < end)
            ++at;
    }
    // Trailing zeros go so that "1.10" and "1.10.0" both become {1, 10}; otherwise the longer list
    // would compare as newer.
    while (!parts.empty() && parts.back() == 0)
        parts.pop_back();
    return parts;
}

} // namespace

Result<UpdateFeedEntry, std::string> parseUpdateFeed(std::string_view feed) {
    auto parsed = parseStrictJSON(feed);
    if (!parsed || !parsed->is_object())
        return failure(malformed);
    const auto& object = *parsed;
    UpdateFeedEntry entry;
    const auto version = text(object, "version");
    const auto archive = text(object, "archive");
    const auto sha256 = text(object, "sha256");
    const auto signature = text(object, "signature");
    const auto build = object.find("build");
    const auto size = object.find("size");
    if (!version || !isVersionText(*version) || !archive || !sha256 || !signature ||
        build == object.end() || !build->is_number_integer() || size == object.end() ||
        !size->is_number_unsigned())
        return failure(malformed);
    entry.version = *version;
    entry.build = build->get<std::int64_t>();
    entry.notes = text(object, "notes").value_or("");
    entry.notesFormat = text(object, "notesFormat");
    entry.archiveURL = *archive;
    entry.size = size->get<std::uint64_t>();
    entry.sha256 = *sha256;
    entry.releasePage = text(object, "releasePage");
    if (!isHttpsURL(entry.archiveURL) || (entry.releasePage && !isHttpsURL(*entry.releasePage)))
        return failure(std::string("The update feed names an address that is not HTTPS."));
    if (!isLowerHex(entry.sha256, 64))
        return failure(malformed);
    // Without the abort flag Qt skips characters outside the alphabet, so damaged text could still
    // decode. An Ed25519 signature is 64 bytes.
    const auto decoded = QByteArray::fromBase64Encoding(QByteArray::fromStdString(*signature),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (decoded.decodingStatus != QByteArray::Base64DecodingStatus::Ok ||
        decoded.decoded.size() != 64)
        return failure(std::string("The update is not signed."));
    entry.signature = decoded.decoded.toStdString();
    if (entry.size == 0)
        return failure(malformed);
    if (entry.size > UpdateFeedEntry::archiveSizeLimit)
        return failure(std::string("The update is larger than Wynfold accepts."));
    return entry;
}

// The signature covers these exact bytes, so changing a label, the order or a line break makes
// existing signatures fail. The notes and addresses are not part of the text.
std::string signedManifest(const UpdateFeedEntry& entry) {
    return "Wynfold update\nversion: " + entry.version + "\nbuild: " + std::to_string(entry.build) +
           "\nsize: " + std::to_string(entry.size) + "\nsha256: " + entry.sha256 + "\n";
}

bool isNewerThan(const UpdateFeedEntry& entry, const BuildInfo& running) {
    const auto mine = versionParts(running.shortVersion.value_or(""));
    const auto theirs = versionParts(entry.version);
    // Parts compare as numbers from the left, so {1, 10} is newer than {1, 9}. An empty list is
    // older than any list with parts.
    if (theirs != mine)
        return theirs > mine;
    // Stays 0 when the running build has no readable number, so an entry of the same version with
    // build 1 counts as newer.
    std::int64_t build = 0;
    if (running.buildNumber) {
        const auto& number = *running.buildNumber;
        (void)std::from_chars(number.data(), number.data() + number.size(), build);
    }
    return entry.build > build;
}

} // namespace wynfold
