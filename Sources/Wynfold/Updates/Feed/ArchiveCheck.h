// The checks a downloaded archive must pass before anything of it is unpacked: its size, its
// SHA-256 and its Ed25519 signature against the public key the build was made with.
#pragma once

#include "WynfoldCore/Foundation/Result.h"

#include <filesystem>
#include <string>

namespace wynfold {

struct UpdateFeedEntry;

// `publicKey` is the raw 32-byte Ed25519 key. Answers the user's sentence on a mismatch.
Result<void, std::string> checkArchive(const std::filesystem::path& archive,
                                       const UpdateFeedEntry& entry, const std::string& publicKey);

// The SHA-256 of `bytes` in lowercase hex.
std::string sha256Hex(const std::string& bytes);

} // namespace wynfold
