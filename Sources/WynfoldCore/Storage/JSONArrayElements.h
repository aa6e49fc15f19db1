// The texts of the elements of a JSON text that is one array, found without parsing them, so
// that a large stored list can be parsed one element at a time: a parser then needs memory for
// one element, not several times the whole text. Only what stands between the elements (the
// brackets, commas and whitespace) is checked here; each element text is for a strict parser.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace wynfold {

// The elements of `text` in order, or absent when the text does not look like one array of
// elements separated by commas with nothing but whitespace around them. An element is cut
// where its brackets close (outside its strings) or, for any other value, where the next
// separator begins; a malformed element is left to the parser to refuse.
std::optional<std::vector<std::string_view>> jsonArrayElements(std::string_view text);

} // namespace wynfold
