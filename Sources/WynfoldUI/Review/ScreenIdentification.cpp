/*
 * Puts a temporary label window on each Qt screen that can be matched to one of the model's
 * displays. `identifyScreens` first clears the previous round, then opens the windows and starts
 * one timer for all of them. Timeout, a new round and destruction all end in `cancel`, which may
 * be called at any time.
 */
#include "WynfoldUI/Review/ScreenIdentification.h"

#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldUI/Review/ScreenLabelWindow.h"

#include <QGuiApplication>
#include <QScreen>

namespace wynfold::ui {
namespace {

// The screen's frame as the platform gives it: Qt keeps a screen's native origin and scales
// only its size by the device pixel ratio.
Rect nativeFrame(const QScreen& screen) {
    // A 1280 by 720 screen at x 1920 with ratio 1.5 gives a 1920 by 1080 frame, still at x 1920.
    const auto geometry = screen.geometry();
    const auto ratio = screen.devicePixelRatio();
    return Rect::make(geometry.x(), geometry.y(), geometry.width() * ratio,
                      geometry.height() * ratio);
}

} // namespace

ScreenIdentification::ScreenIdentification(WynfoldModel& model, QObject* parent)
    : QObject(parent)
    , model_(model) {}

ScreenIdentification::~ScreenIdentification() {
    // The pending timer's callback captures `this`, so it must not outlive the object.
    cancel();
}

void ScreenIdentification::identifyScreens() {
    cancel();
    const auto list = screenLabels(model_.picture().displays());
    auto& screens = model_.engine().backend().screens();
    const auto platformScreens = screens.connectedScreens();
    const auto displayUUID = [&screens](std::uint32_t number) {
        return screens.displayUUID(number);
    };
    for (auto* screen : QGuiApplication::screens()) {
        const auto label = labelForScreen(nativeFrame(*screen), platformScreens, displayUUID, list);
        if (!label)
            continue;
        auto* window = new ScreenLabelWindow(*label, screen);
        window->show();
        windows_.emplace_back(window);
    }
    auto& clock = model_.engine().backend().clock();
    timer_ = clock.schedule(clock.now() + platform::seconds(shownSeconds), [this] {
        // The timer has already fired, so its id is dropped first and `cancel` does not try to
        // cancel it.
        timer_.reset();
        cancel();
    });
}

void ScreenIdentification::cancel() {
    if (timer_)
        model_.engine().backend().clock().cancelTimer(*timer_);
    timer_.reset();
    // A label window destroyed elsewhere has left a null pointer here.
    for (const auto& window : windows_)
        if (window)
            window->close();
    windows_.clear();
}

std::vector<ScreenLabelWindow*> ScreenIdentification::labels() const {
    std::vector<ScreenLabelWindow*> open;
    for (const auto& window : windows_)
        if (window)
            open.push_back(window);
    return open;
}

} // namespace wynfold::ui
