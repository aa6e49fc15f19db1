/*
 * Converts a settings dictionary to JSON and back, wrapping each value in a one-member object
 * whose key names its kind. Both directions recurse: arrays and dictionaries hold wrapped values
 * of their own. Decoding picks the reader by that key, and encoding picks the key by the type held
 * in the variant, so the two lists of kinds must stay in step.
 */
#include "WynfoldCore/Storage/DefaultsFile.h"

#include "WynfoldCore/Storage/Base64.h"
#include "WynfoldCore/Storage/FileReading.h"
#include "WynfoldCore/Storage/JSONText.h"

#include <array>

namespace wynfold {
namespace {

using namespace json_values;
using nlohmann::json;

namespace kind {
// These names are part of the stored form. Changing one makes files written with the old name fail
// as an unknown kind.
constexpr const char* boolean = "bool";
constexpr const char* integer = "integer";
constexpr const char* floatingPoint = "double";
constexpr const char* text = "text";
constexpr const char* date = "date";
constexpr const char* data = "data";
constexpr const char* array = "array";
constexpr const char* dictionary = "dictionary";
} // namespace kind

// The code after `fail` uses the decoded bytes at once, so it relies on `fail` never returning.
std::vector<std::uint8_t> dataValue(const Located& located) {
    const auto bytes = base64Decoded(json_values::text(located));
    if (!bytes)
        located.fail("is not Base64");
    return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
}

// Declared ahead because dictionaries and values decode each other.
DefaultsValue decodeValue(const Located& located);

DefaultsDictionary decodeDictionary(const Located& located) {
    DefaultsDictionary values;
    for (const auto& member : located.members())
        values.emplace(member.key, decodeValue(member));
    return values;
}

DefaultsValue decodeValue(const Located& located) {
    // For {"bool":false} the one member has the key "bool" and the value false. An empty object or
    // one with two kinds is refused before `front` is used.
    const auto members = located.members();
    if (members.size() != 1)
        located.fail("does not name exactly one kind of value");
    const Located& value = members.front();
    const std::string_view name = value.key;
    if (name == kind::boolean)
        return boolean(value);
    // The key decides the kind, not the look of the JSON value: a whole number under "double" is
    // read by `number`, not `int64`.
    if (name == kind::integer)
        return int64(value);
    if (name == kind::floatingPoint)
        return number(value);
    if (name == kind::text)
        return text(value);
    if (name == kind::date)
        return date(value);
    if (name == kind::data)
        return DefaultsData{dataValue(value)};
    // Each element is a wrapped value too, as in {"array":[{"integer":1},{"text":"a"}]}, so one
    // array may mix kinds.
    if (name == kind::array) {
        DefaultsArray elements;
        for (const auto& element : value.elements())
            elements.push_back(decodeValue(element));
        return elements;
    }
    if (name == kind::dictionary)
        return decodeDictionary(value);
    located.fail("names an unknown kind of value");
}

json encodeValue(const DefaultsValue& value) {
    return std::visit(
        [](const auto& stored) -> json {
            using T = std::decay_t<decltype(stored)>;
            if constexpr (std::is_same_v<T, bool>)
                return json{{kind::boolean, stored}};
            else if constexpr (std::is_same_v<T, std::int64_t>)
                return json{{kind::integer, stored}};
            else if constexpr (std::is_same_v<T, double>)
                return json{{kind::floatingPoint, stored}};
            else if constexpr (std::is_same_v<T, std::string>)
                return json{{kind::text, stored}};
            else if constexpr (std::is_same_v<T, Date>)
                return json{{kind::date, encode(stored)}};
            else if constexpr (std::is_same_v<T, DefaultsData>)
                return json{{kind::data, base64Encoded(std::string_view(
                                             reinterpret_cast<const char*>(stored.bytes.data()),
                                             stored.bytes.size()))}};
            else if constexpr (std::is_same_v<T, DefaultsArray>) {
                // Started as an array because a default `json` is null: an empty array must be
                // written as [], not null.
                json elements = json::array();
                for (const auto& element : stored)
                    elements.push_back(encodeValue(element));
                return json{{kind::array, elements}};
            } else {
                // The last branch takes whatever the others did not, which is the dictionary
                // alone. A new type in the variant needs a branch of its own before it.
                return json{{kind::dictionary, DefaultsFile::encode(stored)}};
            }
        },
        value.storage);
}

} // namespace

Result<DefaultsDictionary, JSONDecodingError> DefaultsFile::decode(std::string_view text) {
    return decodeJSONText(text, decodeDictionary);
}

StoredFileKind DefaultsFile::storedKind() {
    return storedFileKind<&DefaultsFile::decode>("a settings file", smallStoredFileLimit);
}

nlohmann::json DefaultsFile::encode(const DefaultsDictionary& values) {
    // Started as an object for the same reason, so that a dictionary without entries is written as
    // {}.
    json object = json::object();
    for (const auto& [key, value] : values)
        object[key] = encodeValue(value);
    return object;
}

} // namespace wynfold
