/*
 * Checks an update in two links: an Ed25519 signature vouches for the manifest rebuilt from the
 * feed entry, and the size and SHA-256 in that entry vouch for the archive's bytes. checkArchive
 * does not look at the signature itself, so it relies on checkManifestSignature having passed for
 * the same entry. Nothing is kept between calls, and a failure comes back as a sentence for the
 * user.
 */
#include "Wynfold/Updates/Feed/ArchiveCheck.h"

#include "Wynfold/Updates/Feed/NothingInstalled.h"
#include "Wynfold/Updates/Feed/UpdateFeedEntry.h"
#include "WynfoldCore/Storage/FileReading.h"

#include <array>
#include <memory>
#include <openssl/evp.h>

namespace wynfold {

namespace {

bool signatureMatches(const std::string& bytes, const std::string& signature,
                      const std::string& publicKey) {
    // Any other length, an empty string included, counts as a mismatch before OpenSSL is called.
    if (publicKey.size() != 32 || signature.size() != 64)
        return false;
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                    reinterpret_cast<const unsigned char*>(publicKey.data()),
                                    publicKey.size()),
        &EVP_PKEY_free);
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                          &EVP_MD_CTX_free);
    // The digest argument stays null because Ed25519 hashes the message itself.
    if (!key || !context ||
        EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    // Only 1 means a match; errors can be negative, so testing for non-zero would accept them.
    return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.data()),
                            signature.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                            bytes.size()) == 1;
}

} // namespace

std::string sha256Hex(const std::string& bytes) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr);
    static constexpr char hex[] = "0123456789abcdef";
    std::string text;
    for (unsigned int index = 0; index < length; ++index) {
        // The high half comes first and zeros are kept: 0xA7 gives "a7" and 0x05 gives "05".
        text += hex[digest[index] >> 4];
        text += hex[digest[index] & 0xF];
    }
    return text;
}

Result<void, std::string> checkManifestSignature(const UpdateFeedEntry& entry,
                                                 const std::string& publicKey) {
    if (!signatureMatches(signedManifest(entry), entry.signature, publicKey))
        return failure(std::string("The update’s signature is not valid.") + notInstalled);
    return {};
}

Result<void, std::string> checkArchive(const std::filesystem::path& archive,
                                       const UpdateFeedEntry& entry) {
    const auto bytes = readWholeFile(archive, UpdateFeedEntry::archiveSizeLimit);
    if (!bytes || !*bytes)
        return failure(std::string("The downloaded update could not be read.") + notInstalled);
    const auto& content = **bytes;
    // The cheap size comparison runs first, so only content of the announced length is hashed.
    if (content.size() != entry.size)
        return failure(std::string("The downloaded update has the wrong size.") + notInstalled);
    if (sha256Hex(content) != entry.sha256)
        return failure(std::string("The downloaded update does not match its checksum.") +
                       notInstalled);
    return {};
}

} // namespace wynfold
