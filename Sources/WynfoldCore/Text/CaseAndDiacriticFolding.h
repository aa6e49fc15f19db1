// The name rule's comparison and the window list's search: texts compared ignoring letter case
// and diacritics, with no locale and no other folding (widths, digits and punctuation stay as
// they are).
#pragma once

#include <string>
#include <string_view>

namespace wynfold {

// The form under which "Work", "WORK" and "Wörk" are the same text: canonical decomposition,
// full Unicode case folding, nonspacing marks removed, then composed again. Usable as a key.
std::string foldingCaseAndDiacritics(std::string_view text);

// True when `search` occurs somewhere in `text`, ignoring case and diacritics. A search that is
// empty, or nothing but marks, occurs nowhere.
bool containsIgnoringCaseAndDiacritics(std::string_view text, std::string_view search);

} // namespace wynfold
