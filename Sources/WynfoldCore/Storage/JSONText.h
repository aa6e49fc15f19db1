// Parses a stored JSON text and decodes it as a whole, turning every fault into one error value.
#pragma once

#include "WynfoldCore/Foundation/Result.h"
#include "WynfoldCore/Storage/JSONValues.h"

#include <string_view>
#include <type_traits>

namespace wynfold {

template <class Decode>
auto decodeJSONText(std::string_view text, Decode decode)
    -> Result<std::invoke_result_t<Decode, const json_values::Located&>, JSONDecodingError> {
    // The parser refuses numbers beyond the range of a 64-bit float (such as 1e400), so a
    // value that could never be written back makes the whole text unreadable.
    const auto parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded())
        return failure(JSONDecodingError{"", "The text is not valid JSON."});
    try {
        return decode(json_values::root(parsed));
    } catch (const JSONDecodingFailure& fault) {
        return failure(fault.error);
    }
}

} // namespace wynfold
