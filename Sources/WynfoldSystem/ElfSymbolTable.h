// Finds a local symbol in an ELF image file without trusting the file: every offset, size and
// count is checked against the bytes before anything is read, so a truncated or corrupted image
// only yields "not found".
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace wynfold {

// The value (address relative to the image's load base) of the local function symbol named
// exactly `name` in the 64-bit little-endian ELF image `file`; absent on any inconsistency.
std::optional<std::uint64_t> findLocalFunctionSymbol(std::span<const std::uint8_t> file,
                                                     std::string_view name);

} // namespace wynfold
