// The name rule's comparison: texts compared over their whole length ignoring letter case and
// diacritics, with no locale and no other folding (widths, digits and punctuation stay as they
// are).
#pragma once

#include <string>
#include <string_view>

namespace wynfold {

// The form under which "Work", "WORK" and "Wörk" are the same text: canonical decomposition,
// full Unicode case folding, nonspacing marks removed, then composed again. Usable as a key.
std::string foldingCaseAndDiacritics(std::string_view text);

// True when the two texts are equal ignoring case and diacritics.
bool equalIgnoringCaseAndDiacritics(std::string_view left, std::string_view right);

} // namespace wynfold
