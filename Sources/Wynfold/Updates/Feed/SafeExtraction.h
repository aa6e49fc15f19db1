// Unpacks a verified update archive into an empty folder, refusing the whole archive at the
// first entry that could reach outside that folder: an absolute path, a ".." step, a link whose
// target leaves the folder (followed through every link the archive unpacked, wherever it
// stands in the archive), a hard link, or a device, pipe or socket; and refusing an archive that
// unpacks to more than its limits allow.
#pragma once

#include "WynfoldCore/Foundation/Result.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace wynfold {

// What one archive may unpack to: a build of Wynfold is a few files of some megabytes.
struct UnpackLimits {
    std::uint64_t bytes = 256ULL << 20; // the sum of the files' sizes
    std::uint64_t entries = 10'000;     // files, folders and links
};

// `progress` receives the share of the archive read so far, 0 to 1. On failure the folder may
// hold part of the archive; the caller removes it.
Result<void, std::string> extractUpdateArchive(const std::filesystem::path& archive,
                                               const std::filesystem::path& folder,
                                               const std::function<void(double)>& progress,
                                               const UnpackLimits& limits = {});

} // namespace wynfold
