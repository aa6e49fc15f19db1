// What one of the system's stored files is, as far as the file writer must know before it
// replaces a file through a symbolic link: a link put in place of ours while the system runs
// may lead anywhere, and what it leads to is replaced only when it reads as a file of this kind.
#pragma once

#include "WynfoldCore/Storage/JSONDecodingError.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace wynfold {

struct StoredFileKind {
    std::string name;      // for the user: "a setups file"
    std::size_t sizeLimit; // the most its reader reads, in bytes
    // Why `text` does not read as this kind of file, as its reader would refuse it; absent when
    // it does.
    std::function<std::optional<JSONDecodingError>(std::string_view text)> fault;
};

// The kind of file that `decode` reads, a function from the text to a result whose error is a
// JSONDecodingError: `storedFileKind<&SetupsFile::decode>("a setups file", limit)`.
template <auto decode> StoredFileKind storedFileKind(std::string name, std::size_t sizeLimit) {
    return {.name = std::move(name),
            .sizeLimit = sizeLimit,
            .fault = [](std::string_view text) -> std::optional<JSONDecodingError> {
                const auto decoded = decode(text);
                if (decoded)
                    return std::nullopt;
                return decoded.error();
            }};
}

} // namespace wynfold
