#include "WynfoldCore/Storage/StoredJSONDocument.h"

#include "WynfoldCore/Storage/StrictJSON.h"

#include <algorithm>
#include <vector>

namespace wynfold {
namespace {

using json_values::Located;

// Objects this small are checked pair by pair; larger ones by sorting their keys.
constexpr std::size_t pairwiseLimit = 8;

std::optional<std::string_view> repeatedKey(const std::vector<Located>& members) {
    if (members.size() <= pairwiseLimit) {
        for (std::size_t first = 0; first < members.size(); ++first)
            for (std::size_t second = first + 1; second < members.size(); ++second)
                if (members[first].key == members[second].key)
                    return members[first].key;
        return std::nullopt;
    }
    std::vector<std::string_view> keys;
    keys.reserve(members.size());
    for (const auto& member : members)
        keys.push_back(member.key);
    std::ranges::sort(keys);
    const auto repeated = std::ranges::adjacent_find(keys);
    return repeated == keys.end() ? std::nullopt : std::optional(*repeated);
}

// The first object, in document order, that names a key twice. The parser has bounded the
// depth, so the recursion is bounded too.
std::optional<JSONDecodingError> duplicateKey(const Located& located) {
    if (located.value.is_array()) {
        for (const auto& element : located.elements())
            if (auto found = duplicateKey(element))
                return found;
        return std::nullopt;
    }
    if (!located.value.is_object())
        return std::nullopt;
    const auto members = located.members();
    if (const auto key = repeatedKey(members)) {
        const auto path = located.path();
        const auto problem = "holds the key \"" + std::string(*key) + "\" twice";
        return path.empty() ? JSONDecodingError{"", "The text " + problem + "."}
                            : JSONDecodingError{path, problem};
    }
    for (const auto& member : members)
        if (auto found = duplicateKey(member))
            return found;
    return std::nullopt;
}

} // namespace

Result<StoredJSONDocument, JSONDecodingError> StoredJSONDocument::parse(std::string_view text) {
    // A NUL byte can stand nowhere in a JSON text; some parsers end their input there.
    if (text.find('\0') != std::string_view::npos)
        return failure(JSONDecodingError{"", "The text holds a NUL byte."});
    auto parser = std::make_unique<simdjson::dom::parser>();
    if (parser->allocate(text.size(), storedJSONDepthLimit) != simdjson::SUCCESS)
        return failure(JSONDecodingError{"", "The text is too large to read."});
    simdjson::dom::element root;
    // simdjson refuses anything after the value, numbers beyond a 64-bit float's range (such
    // as 1e400) and text that is not UTF-8.
    if (const auto error = parser->parse(text.data(), text.size()).get(root)) {
        if (error == simdjson::DEPTH_ERROR)
            return failure(JSONDecodingError{"", "The text is nested more than " +
                                                     std::to_string(storedJSONDepthLimit) +
                                                     " levels deep."});
        return failure(JSONDecodingError{"", "The text is not valid JSON."});
    }
    if (auto duplicate = duplicateKey(json_values::root(root)))
        return failure(std::move(*duplicate));
    return StoredJSONDocument(std::move(parser), root);
}

} // namespace wynfold
