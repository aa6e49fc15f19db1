/*
 * Builds the pieces of a signed release in memory: a gzip-compressed tar archive, the manifest
 * text that states its size and SHA-256, and an Ed25519 signature with its public key, both in
 * base64. The signature reaches the archive only through the size and digest in the manifest. So
 * the archive must be final before its manifest is written, and the manifest before it is signed.
 */
#include "SignedRelease.h"

#include "Wynfold/Updates/Feed/ArchiveCheck.h"

#include <QByteArray>
#include <archive.h>
#include <archive_entry.h>

namespace wynfold::testing {

// Entries are packed in the order given. An entry with a link is stored as a symbolic link, and
// its `content` is ignored.
std::string tarGz(const std::vector<ArchiveEntry>& entries) {
    // Declared before `writer`, so that it outlives the writer whose callback appends to it.
    std::string bytes;
    std::unique_ptr<archive, decltype(&archive_write_free)> writer(archive_write_new(),
                                                                   &archive_write_free);
    archive_write_add_filter_gzip(writer.get());
    // No time in the gzip header: the same entries make the same bytes, so a test that builds
    // an archive again to sign it signs what the server serves, whichever second it runs in.
    archive_write_set_filter_option(writer.get(), "gzip", "timestamp", nullptr);
    archive_write_set_format_pax_restricted(writer.get());
    archive_write_open(
        writer.get(), &bytes, nullptr,
        [](archive*, void* out, const void* data, size_t size) -> la_ssize_t {
            static_cast<std::string*>(out)->append(static_cast<const char*>(data), size);
            // Returning the full size tells libarchive that the whole block was taken.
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
            // A tar header states the size ahead of the data, so it must be set before the header
            // is written.
            archive_entry_set_size(entry.get(), static_cast<la_int64_t>(item.content.size()));
        }
        archive_write_header(writer.get(), entry.get());
        if (!item.link)
            archive_write_data(writer.get(), item.content.data(), item.content.size());
    }
    // Closing writes the end of the tar and the gzip trailer through the callback; without it
    // `bytes` would be returned incomplete.
    archive_write_close(writer.get());
    return bytes;
}

// The signature covers these exact bytes, so the order of the lines, the single spaces and the
// final newline all count. An archive of 1000 bytes gives the line "size: 1000".
std::string releaseManifest(const std::string& version, std::int64_t build,
                            const std::string& archive) {
    return "Wynfold update\nversion: " + version + "\nbuild: " + std::to_string(build) +
           "\nsize: " + std::to_string(archive.size()) + "\nsha256: " + sha256Hex(archive) + "\n";
}

// A raw Ed25519 public key is 32 bytes, which makes 44 base64 characters.
std::string SigningKey::publicBase64() const {
    std::string raw(32, '\0');
    size_t length = raw.size();
    EVP_PKEY_get_raw_public_key(key.get(), reinterpret_cast<unsigned char*>(raw.data()), &length);
    return QByteArray::fromStdString(raw).toBase64().toStdString();
}

// An Ed25519 signature is 64 bytes, which makes 88 base64 characters ending in "==".
std::string SigningKey::signBase64(const std::string& bytes) const {
    std::string signature(64, '\0');
    size_t length = signature.size();
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                    &EVP_MD_CTX_free);
    // No digest is named because Ed25519 does its own hashing. It also takes the message in one
    // call, so there is no separate update step.
    EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get());
    EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &length,
                   reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    return QByteArray::fromStdString(signature).toBase64().toStdString();
}

} // namespace wynfold::testing
