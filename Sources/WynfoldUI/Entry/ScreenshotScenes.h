// The screenshot program's scenes, one per area of the app, each in its own source file. A scene
// drives the app on the demo desktop into each state a user can reach and hands its pictures to
// the program: `save(widget, name)` writes a picture of a widget, `savePicture(draw, name)` or a
// `save` over pictures it draws (a window with its pop-up, an overlay over the main window). The
// program takes every picture in the light and then in the dark appearance of the one state the
// scene set up, as "<name>-light" and "<name>-dark". A scene answers false when any of its
// pictures could not be written.
#pragma once

#include "Wynfold/Model/WynfoldModelForward.h"

#include <QString>
#include <functional>
#include <string>

class QPixmap;
class QWidget;

namespace wynfold::ui {

class MainWindow;
class SimulatedDemoDesktop;

using SaveWidgetPicture = std::function<bool(QWidget&, const QString&)>;
// `draw` runs once for each appearance.
using SaveDrawnPicture = std::function<bool(const std::function<QPixmap()>& draw, const QString&)>;

// The setup guide: every page, the window-access card without access and with its help open,
// the save page with its advice open, and the result page before, during and after the test
// restore. `setupName` names the setup the guide saves (unique per call).
bool saveGuideScenes(WynfoldModel& model, MainWindow& window, SimulatedDemoDesktop& demo,
                     const std::string& setupName, const SaveWidgetPicture& save);

// Home with no setup, one and four, while a restore runs and with its result.
bool writeHomeScreenshots(WynfoldModel& model, MainWindow& window, SimulatedDemoDesktop& demo,
                          const SaveWidgetPicture& save, const SaveDrawnPicture& savePicture);

// Setups with no setup, with three (one opened on its saved workspace), and the setup editor
// saving, renaming and updating a setup with the preview of what changes.
bool writeSetupsScreenshots(WynfoldModel& model, MainWindow& window, SimulatedDemoDesktop& demo,
                            const SaveWidgetPicture& save, const SaveDrawnPicture& savePicture);

// A restore: the overlay while it runs and with its outcome over the main window, the result
// banner, and the details of a result with every category, whole and filtered.
bool saveRestoreScreenshots(WynfoldModel& model, MainWindow& window, const SaveWidgetPicture& save,
                            const SaveDrawnPicture& savePicture);

// The restore review over the main window with every section filled from the demo desktop, and
// one screen label: "review-sheet…" and "screen-label…".
bool saveReviewScenes(WynfoldModel& model, MainWindow& window, const SaveWidgetPicture& save);

// Every section of Settings, the FAQ with a question open and the feedback form, each whole
// however long it is.
bool saveSettingsScenes(WynfoldModel& model, MainWindow& window, const SaveDrawnPicture& save);

// Home, Setups and the Windows page with a window chosen to move, on a desktop without Desktop
// movement: "home-no-desktop-movement…", "setups-…" and "windows-…". The app must have been
// started on the window-server library that lacks the move, with setups saved earlier.
bool saveWithoutDesktopMovementScenes(WynfoldModel& model, MainWindow& window,
                                      const SaveWidgetPicture& save);

// The Software-updates panel in each state a user meets, one card per state, on a scripted
// updater.
bool saveUpdateScenes(const SaveDrawnPicture& save);

} // namespace wynfold::ui
