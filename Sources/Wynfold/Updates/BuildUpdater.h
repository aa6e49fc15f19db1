// The updater this build was configured with: the feed updater when the build names a feed and
// its signing key, else one that says updates are not configured.
#pragma once

#include "Wynfold/Updates/Updater.h"

namespace wynfold {

UpdaterFactory buildUpdaterFactory();

} // namespace wynfold
