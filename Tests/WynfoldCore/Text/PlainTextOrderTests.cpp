#include "WynfoldCore/Text/PlainTextOrder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wynfold {
namespace {

TEST(PlainTextOrder, OrdersByCodePointsCaseSensitiveAndNotNumeric) {
    std::vector<std::string> names{"b", "App 2", "Zeta", "app", "Ápp", "App 10", "App", ""};
    std::sort(names.begin(), names.end(), PlainTextLess{});
    EXPECT_EQ(names,
              (std::vector<std::string>{"", "App", "App 10", "App 2", "Zeta", "app", "b", "Ápp"}));
}

TEST(PlainTextOrder, CanonicallyEquivalentTextsAreEqual) {
    const std::string composed = "Caf\u00E9";    // é as one code point
    const std::string decomposed = "Cafe\u0301"; // e followed by the combining acute accent
    EXPECT_TRUE(plainTextEqual(composed, decomposed));
    EXPECT_EQ(canonicallyComposed(decomposed), composed);
    // Ordered by the composed form: U+00E9 comes after "f", though the decomposed bytes
    // ("e" = U+0065) would come before it.
    EXPECT_TRUE(comparePlainText(decomposed, "Caff") > 0);
    EXPECT_FALSE(plainTextEqual("Cafe", composed));
    EXPECT_FALSE(plainTextEqual("A", "a"));
}

TEST(PlainTextOrder, ReadsInvalidBytesAsReplacementCharacters) {
    EXPECT_EQ(canonicallyComposed("\xFF"
                                  "\u00E9"),
              "\uFFFD\u00E9");
}

} // namespace
} // namespace wynfold
