// setups.json: the whole list of saved setups, read whole or not at all.
#pragma once

#include "WynfoldCore/Foundation/Result.h"
#include "WynfoldCore/Setups/SavedSetup.h"
#include "WynfoldCore/Storage/JSONDecodingError.h"
#include "WynfoldCore/Storage/PersistenceError.h"
#include "WynfoldCore/Storage/StoredFileKind.h"

#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

namespace wynfold {

struct SetupsFile {
    static constexpr std::string_view fileName = "setups.json";

    // Any malformed value anywhere makes the whole text unreadable: no setup is taken from it.
    static Result<std::vector<SavedSetup>, JSONDecodingError> decode(std::string_view text);
    // The JSON form of the list, optional fields only when present. Hand it to the file writer,
    // which refuses values that are not finite.
    static nlohmann::json encode(const std::vector<SavedSetup>& setups);
    // The same list as the text the file writer makes of `encode`, byte for byte, written
    // straight from the records: what a save of many setups writes. Fails, like the writer,
    // when a number is not finite.
    static Result<std::string, PersistenceError> encodedText(const std::vector<SavedSetup>& setups);
    // What the file writer checks before it writes setups.json through a link.
    static StoredFileKind storedKind();
};

} // namespace wynfold
