// The frames of the two screens most tests stand on: a built-in display and an external one to
// its right.
#pragma once

#include "WynfoldCore/Geometry/Rect.h"

namespace wynfold::testing {

inline const Rect builtInFrame = Rect::make(0, 0, 1440, 900);
inline const Rect externalFrame = Rect::make(1440, 0, 1920, 1080);

} // namespace wynfold::testing
