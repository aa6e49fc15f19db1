// The `wynfold` program: starts the app on the desktop backend chosen by WYNFOLD_BACKEND (the
// X11 session by default, or the simulated desktop), keeps one running instance per data folder
// (after an update, once the replaced one has ended), shows the main window and the tray icon,
// and reads the other apps' windows once its window is on screen.
#pragma once

#include "Wynfold/Updates/Updater.h"

namespace wynfold::ui {

// Runs the program until it quits and gives its exit status. Its updates come from the updater
// `makeUpdaterFactory` makes: the build's own in the installed program, another in a program
// that tests the update of the real one.
int runWynfoldProgram(int argc, char** argv, const UpdaterFactoryMaker& makeUpdaterFactory);

} // namespace wynfold::ui
