// Parses a stored JSON text strictly and decodes it as a whole, turning every fault into one
// error value.
#pragma once

#include "WynfoldCore/Foundation/Result.h"
#include "WynfoldCore/Storage/JSONValues.h"
#include "WynfoldCore/Storage/StoredJSONDocument.h"

#include <string_view>
#include <type_traits>

namespace wynfold {

template <class Decode>
auto decodeJSONText(
    std::string_view text, Decode decode,
    StoredJSONDocument::RepeatedKeys keys = StoredJSONDocument::RepeatedKeys::refusedHere)
    -> Result<std::invoke_result_t<Decode, const json_values::Located&>, JSONDecodingError> {
    const auto document = StoredJSONDocument::parse(text, keys);
    if (!document)
        return failure(document.error());
    try {
        return decode(document->root());
    } catch (const JSONDecodingFailure& fault) {
        return failure(fault.error);
    }
}

} // namespace wynfold
