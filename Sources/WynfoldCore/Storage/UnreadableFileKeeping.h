// Keeps a stored file that could not be read beside its place before a new one is written
// there: "<file>.unreadable", or "<file>.unreadable-2", "-3", … when earlier ones are kept,
// so that no rescued copy ever replaces another.
#pragma once

#include "WynfoldCore/Foundation/Result.h"
#include "WynfoldCore/Storage/PersistenceError.h"

#include <filesystem>
#include <optional>

namespace wynfold {

// Moves whatever stands at `file` (a file, a link, a FIFO, a folder) to the first free kept
// name and answers that name; absent when nothing stands there.
Result<std::optional<std::filesystem::path>, PersistenceError>
keepUnreadableFile(const std::filesystem::path& file);

} // namespace wynfold
