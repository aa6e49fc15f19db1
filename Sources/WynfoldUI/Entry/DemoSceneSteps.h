// What the screenshot scenes do between two pictures: let the app run in real time, so that
// the demo's clock, the model's tasks and the pages' animations move on, save a setup, put a
// demo window on another Desktop, run a browser whose profiles cannot be read, open a folded
// group, give a control the keyboard's focus, and picture a window with its pop-up.
#pragma once

#include "Platform/Time/Instant.h"
#include "Wynfold/Model/WynfoldModelForward.h"
#include "WynfoldCore/Setups/SavedSetup.h"

#include <QPixmap>
#include <filesystem>
#include <optional>
#include <string>

class QWidget;

namespace wynfold::ui {

class DisclosureGroup;
class SimulatedDemoDesktop;

// Handles events for `milliseconds` of real time.
void runFor(int milliseconds);

// Handles events until the model's running task ends, a minute at most.
void waitUntilIdle(WynfoldModel& model);

// Moves the demo window titled `title` to Desktop `desktop` of screen `screen`, then lets the
// model read the desktop again.
void moveToDesktop(WynfoldModel& model, SimulatedDemoDesktop& demo, const std::string& title,
                   int screen, int desktop);

// Saves the live windows as the setup `name`. A refusal goes to the main window's alert, so that
// the pictures taken after a save that should not have failed say why.
std::optional<SavedSetup> saveDemoSetup(WynfoldModel& model, const std::string& name);

// Makes the demo window titled `title` take `delay` to move between Desktops, so that a
// picture can catch a restore or a move while it runs; no delay puts it back.
void setMoveDelay(WynfoldModel& model, SimulatedDemoDesktop& demo, const std::string& title,
                  platform::Duration delay);

// Scrolls the scroll areas around `target` until it shows.
void scrollTo(QWidget& target);

// Puts the focus on `control` as Tab would, so that its ring shows; `dropKeyboardFocus` takes
// the ring away again, as a click would.
void focusWithKeyboard(QWidget& control);
void dropKeyboardFocus(QWidget& window);

// The first button under `root` with `title`, if there is one.
QWidget* buttonTitled(QWidget& root, const QString& title);

// The first folded group under `root` with `title`, if there is one.
DisclosureGroup* disclosureTitled(QWidget& root, const QString& title);

// `window` with the pop-up window `popup` (a menu, a popover, a dialog) drawn where it shows over
// it, as the user sees them together; pop-ups are windows of their own, which a grab leaves out.
QPixmap withPopup(QWidget& window, QWidget& popup);
// The pop-up alone, cut to its shape, on a margin of the page's colour.
QPixmap popupPicture(QWidget& popup);

// Starts a browser that was running before the session's accessibility was on, with its
// profiles in `dataFolder` and one window on the first Desktop, then lets the model read the
// desktop again. Its windows show no profile until `quitUnreadableBrowser`.
void openUnreadableBrowser(WynfoldModel& model, SimulatedDemoDesktop& demo,
                           const std::filesystem::path& dataFolder);
void quitUnreadableBrowser(WynfoldModel& model, SimulatedDemoDesktop& demo);

} // namespace wynfold::ui
