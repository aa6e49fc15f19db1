// The stored form of one defaults domain: a JSON object from key to a one-member object that
// names the value's kind, e.g. {"openClosedApps":{"bool":false}}. Data is written in Base64.
#pragma once

#include "WynfoldCore/Foundation/Result.h"
#include "WynfoldCore/Storage/DefaultsValue.h"
#include "WynfoldCore/Storage/JSONDecodingError.h"
#include "WynfoldCore/Storage/StoredFileKind.h"

#include <nlohmann/json.hpp>
#include <string_view>

namespace wynfold {

struct DefaultsFile {
    static Result<DefaultsDictionary, JSONDecodingError> decode(std::string_view text);
    static nlohmann::json encode(const DefaultsDictionary& values);
    // What the file writer checks before it writes a settings file through a link.
    static StoredFileKind storedKind();
};

} // namespace wynfold
