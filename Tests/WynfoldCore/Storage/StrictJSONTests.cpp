// A stored text is one JSON value and nothing else: whatever a lenient parser would take while
// hiding part of it makes the whole text unreadable, and refusing it takes linear time. Both
// strict parsers, the one for stored files and the one for other programs' values, follow the
// same rules.
#include "WynfoldCore/Storage/DefaultsFile.h"
#include "WynfoldCore/Storage/StoredJSONDocument.h"
#include "WynfoldCore/Storage/StrictJSON.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

using nlohmann::json;

std::string nested(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// Why each parser refused the text, or "" when it took it.
std::pair<std::string, std::string> refusals(const std::string& text) {
    const auto stored = StoredJSONDocument::parse(text);
    const auto other = parseStrictJSON(text);
    return {stored ? "" : stored.error().description(), other ? "" : other.error().description()};
}

TEST(StrictJSON, TakesWhatTheStandardParserTakes) {
    for (const std::string& text : std::vector<std::string>{
             R"([{"id":1,"name":"Work","frame":[[0,25.5],[800,600]]},null,true,"Ünï"])", " {} \n",
             R"({"a":{"a":{"a":1}}})", "-0.0", R"(["\u0000 escaped"])", nested(64)}) {
        EXPECT_EQ(refusals(text), std::pair(std::string(), std::string())) << text;
        EXPECT_EQ(*parseStrictJSON(text), json::parse(text)) << text;
    }
}

TEST(StrictJSON, RefusesWhatALenientParserWouldHide) {
    const struct {
        std::string text;
        std::string refusal;
    } cases[] = {
        {R"({"name":"A","name":"B"})", R"(The text holds the key "name" twice.)"},
        {R"([{"id":1},{"id":2,"screens":[{"id":"a"},{"id":"a","id":"b"}]}])",
         R"([1].screens[1] holds the key "id" twice)"},
        {R"({"m":{"a":1,"b":2,"c":3,"d":4,"e":5,"f":6,"g":7,"h":8,"i":9,"e":10}})",
         R"(m holds the key "e" twice)"},
        {std::string("[]\0junk", 7), "The text holds a NUL byte."},
        {"[] []", "The text is not valid JSON."},
        {"[1e400]", "The text is not valid JSON."},
        {"", "The text is not valid JSON."},
        {"[" + nested(64) + "]", "The text is nested more than 64 levels deep."},
    };
    for (const auto& example : cases)
        EXPECT_EQ(refusals(example.text), std::pair(example.refusal, example.refusal))
            << example.text;
}

TEST(StrictJSON, DeepNestingIsRefusedAtItsLimitWithoutReadingFurther) {
    // 100,000 levels once cost seconds and a gigabyte in the settings decoder, and overflowed
    // the stack beyond that.
    const auto text = R"({"x":{"dictionary":)" + nested(100'000) + "}}";
    const auto parsed = DefaultsFile::decode(text);
    ASSERT_FALSE(parsed);
    EXPECT_EQ(parsed.error().description(), "The text is nested more than 64 levels deep.");
}

} // namespace
} // namespace wynfold
