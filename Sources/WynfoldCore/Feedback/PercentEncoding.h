// Percent-encoding of text for a link's query, keeping only the unreserved characters.
#pragma once

#include <string>
#include <string_view>

namespace wynfold {

// Every byte of the UTF-8 text except the unreserved characters of RFC 3986 (A–Z, a–z, 0–9,
// "-", ".", "_", "~") as "%" and two upper-case hexadecimal digits.
std::string percentEncodedUnreserved(std::string_view text);

} // namespace wynfold
