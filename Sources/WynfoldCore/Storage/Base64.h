// Bytes that are not text (a stored data value, a program path that is not UTF-8) are kept in a
// JSON text as Base64, the standard alphabet with "=" padding.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace wynfold {

std::string base64Encoded(std::string_view bytes);
// The bytes `text` stands for; absent when it is not Base64 of that form.
std::optional<std::string> base64Decoded(std::string_view text);

} // namespace wynfold
