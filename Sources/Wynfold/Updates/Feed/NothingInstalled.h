// The sentence every refused update ends with: whatever went wrong, the program on disk is as it
// was.
#pragma once

namespace wynfold {

inline const char* const notInstalled = " Nothing was installed.";

} // namespace wynfold
