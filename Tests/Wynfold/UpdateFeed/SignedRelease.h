// What a release of Wynfold is made of, for the updater's tests: a .tar.gz archive of entries
// and the Ed25519 key that signs its manifest.
#pragma once

#include <cstdint>
#include <memory>
#include <openssl/evp.h>
#include <optional>
#include <string>
#include <vector>

namespace wynfold::testing {

struct ArchiveEntry {
    std::string name;
    std::string content;             // a regular file's bytes
    std::optional<std::string> link; // a symbolic link's target instead
};

std::string tarGz(const std::vector<ArchiveEntry>& entries);

// The text a release's signature covers, written out here as the feed's documentation says.
std::string releaseManifest(const std::string& version, std::int64_t build,
                            const std::string& archive);

// An Ed25519 key pair made for one test.
struct SigningKey {
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key{
        EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"), &EVP_PKEY_free};

    std::string publicBase64() const;
    std::string signBase64(const std::string& bytes) const;
};

} // namespace wynfold::testing
