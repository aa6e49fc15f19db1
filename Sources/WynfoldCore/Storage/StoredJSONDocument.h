// A stored text parsed strictly: one JSON value and nothing after it, no key twice in one
// object, no NUL byte, at most a few levels of nesting. Whatever a lenient parser would take
// silently (a later duplicate hiding an earlier one, junk after a NUL) makes the whole text
// unreadable, so that no later write drops what the reader never saw. Parsing is simdjson's,
// which reads a large setups.json in milliseconds.
#pragma once

#include "WynfoldCore/Foundation/Result.h"
#include "WynfoldCore/Storage/JSONDecodingError.h"
#include "WynfoldCore/Storage/JSONValues.h"

#include <memory>
#include <string_view>

namespace wynfold {

class StoredJSONDocument {
public:
    enum class RepeatedKeys {
        refusedHere,      // the whole text is searched for an object that names a key twice
        leftToTheDecoder, // the decoder reads every object through json_values::Fields
    };

    static Result<StoredJSONDocument, JSONDecodingError>
    parse(std::string_view text, RepeatedKeys keys = RepeatedKeys::refusedHere);

    // Parses `text` by the same rules with a parser the caller keeps, which holds the value
    // until its next parse: many small texts in turn reuse its memory. The parser's depth
    // limit is the caller's; `depthLimitTold` is the one a text too deep is told to exceed.
    static Result<simdjson::dom::element, JSONDecodingError>
    parseWith(simdjson::dom::parser& parser, std::string_view text, RepeatedKeys keys,
              std::size_t depthLimitTold);

    // The whole value. It and everything read from it live as long as this document.
    json_values::Located root() const { return json_values::root(root_); }

private:
    StoredJSONDocument(std::unique_ptr<simdjson::dom::parser> parser, simdjson::dom::element root)
        : parser_(std::move(parser))
        , root_(root) {}

    std::unique_ptr<simdjson::dom::parser> parser_; // owns the values
    simdjson::dom::element root_;
};

} // namespace wynfold
