/*
 * Checks that Unicode white space is trimmed from the ends of a text but kept inside it, and which
 * characters make a text blank.
 */
#include "WynfoldCore/Text/Trimming.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

TEST(Trimming, RemovesSpacesAndLineBreaksAtBothEndsOnly) {
    const std::pair<const char*, const char*> cases[] = {
        {"  Work  ", "Work"},
        {"\t\r\nWork\n", "Work"},
        {"\u00A0\u2003Work\u2028", "Work"}, // no-break space, em space, line separator
        {"My  setup", "My  setup"},
        {" \n ", ""},
        {"", ""},
        {"Ünï ", "Ünï"},
    };
    for (const auto& [text, trimmed] : cases)
        EXPECT_EQ(trimmingWhitespaceAndNewlines(text), trimmed) << '"' << text << '"';
    // The ideographic space has three bytes in UTF-8, so a byte-wise test for ASCII spaces would
    // miss it.
    EXPECT_TRUE(isBlank("\u3000"));
    EXPECT_FALSE(isBlank("\u200B")) << "a zero-width space is a format character, not a space";
}

} // namespace
} // namespace wynfold
