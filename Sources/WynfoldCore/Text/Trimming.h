// Trimming of white space and line breaks, the way every text rule of the system trims.
#pragma once

#include <string>
#include <string_view>

namespace wynfold {

// True for the characters trimmed from the ends of names and identity clues: Unicode space
// separators, line and paragraph separators, tab, the line breaks U+000A to U+000D and NEL.
bool isWhitespaceOrNewline(char32_t character);

// The UTF-8 text without white space and line breaks at either end.
std::string trimmingWhitespaceAndNewlines(std::string_view text);

// True when nothing is left after trimming.
bool isBlank(std::string_view text);

} // namespace wynfold
