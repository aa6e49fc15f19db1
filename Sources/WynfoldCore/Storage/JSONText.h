// Parses a stored JSON text strictly and decodes it as a whole, turning every fault into one
// error value.
#pragma once

#include "WynfoldCore/Foundation/Result.h"
#include "WynfoldCore/Storage/JSONValues.h"
#include "WynfoldCore/Storage/StrictJSON.h"

#include <string_view>
#include <type_traits>

namespace wynfold {

template <class Decode>
auto decodeJSONText(std::string_view text, Decode decode)
    -> Result<std::invoke_result_t<Decode, const json_values::Located&>, JSONDecodingError> {
    const auto parsed = parseStrictJSON(text);
    if (!parsed)
        return failure(parsed.error());
    try {
        return decode(json_values::root(*parsed));
    } catch (const JSONDecodingFailure& fault) {
        return failure(fault.error);
    }
}

} // namespace wynfold
