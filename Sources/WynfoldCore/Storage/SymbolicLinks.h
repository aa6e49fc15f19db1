// Where a stored file's symbolic link leads. A user may link setups.json into another folder (a
// synced one, say); reading and writing then follow the link to the file it names, and a link
// to nothing is told apart from no file at all.
#pragma once

#include <filesystem>
#include <optional>

namespace wynfold {

// The path a chain of symbolic links starting at `path` ends at, whether anything stands there
// or not: `path` itself when it is no link. Absent when the chain goes round in a circle or a
// link cannot be read.
std::optional<std::filesystem::path> linkDestination(const std::filesystem::path& path);

} // namespace wynfold
