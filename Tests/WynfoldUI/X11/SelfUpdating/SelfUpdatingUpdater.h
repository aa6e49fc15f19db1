// The updater of `wynfold-self-updating`: the `wynfold` program whose updater reads the feed,
// key and certificate the relaunch test gives it, checks as soon as it starts and says yes to
// every question, so that a test follows a whole update through the real program without
// clicking. Everything else is the installed program's own: the feed updater, the program
// folder, the relaunch's arguments and the new program's wait.
//
// Its relaunch lingers, as a slow end of the old process would: it keeps the data folder until
// the new program is either waiting for it or has given up, so that the new one always meets
// the old one still running.
#pragma once

#include "Wynfold/Updates/Updater.h"

namespace wynfold {

// Without the test's feed (the relaunched new build), an updater that is not configured, so
// that the new build does not update itself once more.
UpdaterFactory selfUpdatingUpdaterFactory(UserDefaults& defaults);

} // namespace wynfold
