// Reads a stored file whole, telling "there is no file" from "the file could not be read".
#pragma once

#include "WynfoldCore/Foundation/Result.h"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace wynfold {

struct FileReadError {
    std::filesystem::path path;
    std::error_code code;

    std::string description() const { return path.string() + ": " + code.message(); }
};

// The file's bytes, or absent when no file stands at the path.
Result<std::optional<std::string>, FileReadError> readWholeFile(const std::filesystem::path& path);

} // namespace wynfold
