// The simulated desktop the app opens with WYNFOLD_BACKEND=simulated: two screens with a few
// Desktops and some app windows, whose clock follows real time, so that the app can be tried
// and its pages looked at without an X11 session.
#pragma once

#include "Platform/Simulated/SimulatedWorld.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <memory>

namespace wynfold::ui {

class SimulatedDemoDesktop final : public QObject {
    Q_OBJECT

public:
    SimulatedDemoDesktop();

    platform::simulated::SimulatedWorld& world() { return *world_; }

private:
    // Moves the virtual clock on by the real time that passed, firing what fell due.
    void tick();

    std::unique_ptr<platform::simulated::SimulatedWorld> world_;
    QElapsedTimer elapsed_;
    platform::Duration passed_{0};
    QTimer ticks_;
};

} // namespace wynfold::ui
