// The updater this build was configured with: the feed updater when the build names a feed and
// its signing key, else one that says updates are not configured.
#pragma once

#include "Wynfold/Updates/Updater.h"
#include "WynfoldCore/Storage/UserDefaults.h"

namespace wynfold {

// `defaults` are the app's own settings, where the updater keeps the user's automatic-check
// choice; they outlive every updater the factory makes.
UpdaterFactory buildUpdaterFactory(UserDefaults& defaults);

} // namespace wynfold
