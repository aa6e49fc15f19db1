// Unpacks a verified update archive into an empty folder, refusing the whole archive at the
// first entry that could reach outside that folder: an absolute path, a ".." step, a link whose
// target leaves the folder, a hard link, or a device, pipe or socket.
#pragma once

#include "WynfoldCore/Foundation/Result.h"

#include <filesystem>
#include <functional>
#include <string>

namespace wynfold {

// `progress` receives the share of the archive read so far, 0 to 1. On failure the folder may
// hold part of the archive; the caller removes it.
Result<void, std::string> extractUpdateArchive(const std::filesystem::path& archive,
                                               const std::filesystem::path& folder,
                                               const std::function<void(double)>& progress);

} // namespace wynfold
