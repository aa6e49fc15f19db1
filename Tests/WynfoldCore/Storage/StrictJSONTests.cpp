// A stored text is one JSON value and nothing else: whatever a lenient parser would take while
// hiding part of it makes the whole text unreadable, and refusing it takes linear time.
#include "WynfoldCore/Storage/DefaultsFile.h"
#include "WynfoldCore/Storage/StrictJSON.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

using nlohmann::json;

std::string nested(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// "[0][0]…": where the first element of `depth` nested arrays is.
std::string firstElements(std::size_t depth) {
    std::string path;
    for (std::size_t level = 0; level < depth; ++level)
        path += "[0]";
    return path;
}

TEST(StrictJSON, TakesWhatTheStandardParserTakes) {
    for (const std::string text :
         {R"([{"id":1,"name":"Work","frame":[[0,25.5],[800,600]]},null,true,"Ünï"])", " {} \n",
          R"({"a":{"a":{"a":1}}})", "-0.0", R"(["\u0000 escaped"])"}) {
        const auto parsed = parseStrictJSON(text);
        ASSERT_TRUE(parsed) << text;
        EXPECT_EQ(*parsed, json::parse(text)) << text;
    }
}

TEST(StrictJSON, RefusesWhatALenientParserWouldHide) {
    const struct {
        std::string text;
        JSONDecodingError error;
    } cases[] = {
        {R"({"name":"A","name":"B"})", {"", R"(The text holds the key "name" twice.)"}},
        {R"([{"id":1},{"id":2,"screens":[{"id":"a","id":"b"}]}])",
         {"[1].screens[0]", R"(holds the key "id" twice)"}},
        {std::string("[]\0junk", 7), {"", "The text holds a NUL byte."}},
        {"[] []", {"", "The text is not valid JSON."}},
        {"[1e400]", {"", "The text is not valid JSON."}},
        {"", {"", "The text is not valid JSON."}},
        {"[" + nested(64) + "]", {firstElements(64), "is nested more than 64 levels deep"}},
    };
    for (const auto& example : cases) {
        const auto parsed = parseStrictJSON(example.text);
        ASSERT_FALSE(parsed) << example.text;
        EXPECT_EQ(parsed.error().description(), example.error.description()) << example.text;
    }
    EXPECT_TRUE(parseStrictJSON(nested(64))) << "64 levels are allowed";
}

TEST(StrictJSON, DeepNestingIsRefusedAtItsLimitWithoutReadingFurther) {
    // 100,000 levels once cost seconds and a gigabyte in the settings decoder, and overflowed
    // the stack beyond that.
    const auto text = R"({"x":{"dictionary":)" + nested(100'000) + "}}";
    const auto parsed = DefaultsFile::decode(text);
    ASSERT_FALSE(parsed);
    EXPECT_EQ(parsed.error().problem, "is nested more than 64 levels deep");
}

} // namespace
} // namespace wynfold
