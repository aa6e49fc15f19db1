// What the screenshot scenes do between two pictures: let the app run in real time, so that
// the demo's clock, the model's tasks and the pages' animations move on, and put a demo window
// on another Desktop.
#pragma once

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

} // namespace wynfold::ui
