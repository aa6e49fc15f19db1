// A stored list is cut into the texts of its elements without parsing them: brackets and
// commas inside strings and nested values do not cut it, and a text that is not one list with
// only whitespace around its elements is left to the parser whole.
#include "WynfoldCore/Storage/JSONArrayElements.h"

#include <gtest/gtest.h>
#include <string>

namespace wynfold {
namespace {

using Elements = std::vector<std::string_view>;

TEST(JSONArrayElements, CutsTheListBetweenItsElements) {
    const struct {
        std::string text;
        std::optional<Elements> elements;
    } cases[] = {
        {"[]", Elements{}},
        {" \t\n[ \r\n] \n", Elements{}},
        {"[1]", Elements{"1"}},
        {R"([ {"a":"}],["} , [1,[2,{}]],"x\"]\\",true,-1.5e3 ])",
         Elements{R"({"a":"}],["})", "[1,[2,{}]]", R"("x\"]\\")", "true", "-1.5e3"}},
        {R"([{"k":"\\"},{"k":"\\\""}])", Elements{R"({"k":"\\"})", R"({"k":"\\\""})"}},
        // What the parser is left to refuse comes out as it is.
        {"[tru]", Elements{"tru"}},
        {"[{]]", Elements{"{]"}},
        // Not one list of elements.
        {"", std::nullopt},
        {"{}", std::nullopt},
        {"[1,]", std::nullopt},
        {"[,1]", std::nullopt},
        {"[1 2]", std::nullopt},
        {"[1] x", std::nullopt},
        {"[1]]", std::nullopt},
        {R"(["unterminated])", std::nullopt},
        {"[{\"a\":1}", std::nullopt},
        {std::string("[1]\0", 4), std::nullopt},
        {std::string("[\0 1]", 5), std::nullopt},
    };
    for (const auto& example : cases)
        EXPECT_EQ(jsonArrayElements(example.text), example.elements) << example.text;
}

} // namespace
} // namespace wynfold
