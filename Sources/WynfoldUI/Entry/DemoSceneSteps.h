// What the screenshot scenes do between two pictures: let the app run in real time, so that
// the demo's clock, the model's tasks and the pages' animations move on, put a demo window on
// another Desktop, and run a browser whose profiles cannot be read.
#pragma once

#include <filesystem>
#include <string>

namespace wynfold {
class WynfoldModel;
}

namespace wynfold::ui {

class SimulatedDemoDesktop;

// Handles events for `milliseconds` of real time.
void runFor(int milliseconds);

// Moves the demo window titled `title` to Desktop `desktop` of screen `screen`, then lets the
// model read the desktop again.
void moveToDesktop(WynfoldModel& model, SimulatedDemoDesktop& demo, const std::string& title,
                   int screen, int desktop);

// Starts a browser that was running before the session's accessibility was on, with its
// profiles in `dataFolder` and one window on the first Desktop, then lets the model read the
// desktop again. Its windows show no profile until `quitUnreadableBrowser`.
void openUnreadableBrowser(WynfoldModel& model, SimulatedDemoDesktop& demo,
                           const std::filesystem::path& dataFolder);
void quitUnreadableBrowser(WynfoldModel& model, SimulatedDemoDesktop& demo);

} // namespace wynfold::ui
