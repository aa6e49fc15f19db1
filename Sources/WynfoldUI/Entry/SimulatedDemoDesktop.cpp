#include "WynfoldUI/Entry/SimulatedDemoDesktop.h"

namespace wynfold::ui {

SimulatedDemoDesktop::SimulatedDemoDesktop()
    : world_(std::make_unique<platform::simulated::SimulatedWorld>(Date::now())) {
    auto& world = *world_;
    world.screen("Built-in Display", Rect::make(0, 0, 1512, 982), 3, true);
    world.screen("Studio Display", Rect::make(1512, 0, 2560, 1440), 2);
    world.app("org.example.Editor", "Editor");
    world.app("org.example.Terminal", "Terminal");
    world.app("org.example.Browser", "Browser");
    world.app("org.example.Mail", "Mail");
    world.window("org.example.Editor",
                 {.title = "notes.md", .frame = Rect::make(60, 60, 900, 700)});
    world.window("org.example.Editor",
                 {.title = "plan.md", .frame = Rect::make(1600, 80, 1100, 900), .screen = 1});
    world.window("org.example.Terminal",
                 {.title = "Terminal", .frame = Rect::make(700, 300, 760, 480), .desktop = 2});
    world.window("org.example.Browser", {.title = "Start page",
                                         .frame = Rect::make(1800, 120, 1400, 1000),
                                         .screen = 1,
                                         .desktop = 2});
    world.window("org.example.Mail",
                 {.title = "Inbox", .frame = Rect::make(120, 90, 1100, 760), .desktop = 3});

    elapsed_.start();
    ticks_.setInterval(20);
    connect(&ticks_, &QTimer::timeout, this, &SimulatedDemoDesktop::tick);
    ticks_.start();
}

void SimulatedDemoDesktop::tick() {
    const platform::Duration now(elapsed_.nsecsElapsed());
    world_->clock.advance(now - passed_);
    passed_ = now;
}

} // namespace wynfold::ui
