#include "WynfoldCore/Storage/StoredJSONDocument.h"

#include "WynfoldCore/Storage/StrictJSON.h"

namespace wynfold {

Result<StoredJSONDocument, JSONDecodingError> StoredJSONDocument::parse(std::string_view text,
                                                                        RepeatedKeys keys) {
    auto parser = std::make_unique<simdjson::dom::parser>();
    if (parser->allocate(text.size(), storedJSONDepthLimit) != simdjson::SUCCESS)
        return failure(JSONDecodingError{"", "The text is too large to read."});
    auto root = parseWith(*parser, text, keys, storedJSONDepthLimit);
    if (!root)
        return failure(root.error());
    return StoredJSONDocument(std::move(parser), *root);
}

Result<simdjson::dom::element, JSONDecodingError>
StoredJSONDocument::parseWith(simdjson::dom::parser& parser, std::string_view text,
                              RepeatedKeys keys, std::size_t depthLimitTold) {
    // A NUL byte can stand nowhere in a JSON text; some parsers end their input there.
    if (text.find('\0') != std::string_view::npos)
        return failure(JSONDecodingError{"", "The text holds a NUL byte."});
    simdjson::dom::element root;
    // simdjson refuses anything after the value, numbers beyond a 64-bit float's range (such
    // as 1e400) and text that is not UTF-8.
    if (const auto error = parser.parse(text.data(), text.size()).get(root)) {
        if (error == simdjson::DEPTH_ERROR)
            return failure(JSONDecodingError{"", "The text is nested more than " +
                                                     std::to_string(depthLimitTold) +
                                                     " levels deep."});
        if (error == simdjson::CAPACITY || error == simdjson::MEMALLOC)
            return failure(JSONDecodingError{"", "The text is too large to read."});
        return failure(JSONDecodingError{"", "The text is not valid JSON."});
    }
    if (keys == RepeatedKeys::refusedHere)
        if (auto repeated = json_values::repeatedKeyIn(json_values::root(root)))
            return failure(std::move(*repeated));
    return root;
}

} // namespace wynfold
