// Outside text that may be of any length (a saved command line, a program's path) is shown cut to
// a bound: its start and its end, which tell it apart best, with "…" between them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace wynfold {

// `text` (UTF-8) as it is when it has at most `limit` characters (code points), else its first
// and last characters with "…" between them, `limit` characters in all. Cuts only between
// characters; `limit` is at least 3.
std::string elidedInMiddle(std::string_view text, std::size_t limit);

} // namespace wynfold
