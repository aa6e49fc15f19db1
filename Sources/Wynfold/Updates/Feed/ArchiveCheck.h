// The checks of an update: its manifest's Ed25519 signature against the public key the build
// was made with, before the build is offered, and then the downloaded archive's size and SHA-256
// against that signed manifest, before anything of it is unpacked.
#pragma once

#include "WynfoldCore/Foundation/Result.h"

#include <filesystem>
#include <string>

namespace wynfold {

struct UpdateFeedEntry;

// `publicKey` is the raw 32-byte Ed25519 key. Answers the user's sentence when the entry's
// signature does not cover its manifest.
Result<void, std::string> checkManifestSignature(const UpdateFeedEntry& entry,
                                                 const std::string& publicKey);

// Answers the user's sentence when the archive is not the one the manifest names.
Result<void, std::string> checkArchive(const std::filesystem::path& archive,
                                       const UpdateFeedEntry& entry);

// The SHA-256 of `bytes` in lowercase hex.
std::string sha256Hex(const std::string& bytes);

} // namespace wynfold
