// The facts of this build, as CMake wrote them at configure time (WYNFOLD_VERSION,
// WYNFOLD_BUILD_NUMBER, WYNFOLD_SUPPORT_ADDRESS).
#pragma once

#include "WynfoldCore/Settings/BuildInfo.h"

namespace wynfold {

BuildInfo currentBuild();

} // namespace wynfold
