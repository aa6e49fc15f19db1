// Text from outside (a window title) may hold byte sequences that are not UTF-8. Stored files
// carry such sequences as U+FFFD; reading outside text the same way keeps a live title equal to
// the title saved from it.
#pragma once

#include <string>
#include <string_view>

namespace wynfold {

// The length in bytes of the UTF-8 sequence that starts at `index` (below the text's size); 0 when
// none does.
std::size_t utf8SequenceLength(std::string_view text, std::size_t index);

bool isValidUTF8(std::string_view text);

// `text` with every sequence that is not UTF-8 replaced by U+FFFD exactly as the stored-file
// writer replaces it; valid text is returned as it is.
std::string withInvalidUTF8Replaced(std::string text);

} // namespace wynfold
