/*
 * Opens one overlay window per screen and returns a panel for each, keeping a guarded pointer to
 * the same window. A `QPointer` turns null when its window is deleted elsewhere, so the list may
 * hold dead entries between openings. A new window takes the reduce-motion choice when it is made;
 * later changes reach the visible ones.
 */
#include "WynfoldUI/Overlay/RestoreOverlayPanels.h"

#include "WynfoldUI/Kit/ReduceMotion.h"
#include "WynfoldUI/Kit/X11Display.h"
#include "WynfoldUI/Overlay/RestoreOverlayWindow.h"

#include <QGuiApplication>

namespace wynfold::ui {

RestoreOverlayPanels::RestoreOverlayPanels(ReduceMotion& reduceMotion, AppIconSource icons,
                                           RestoreOverlayView::Clock now, QObject* parent)
    : QObject(parent)
    , reduceMotion_(reduceMotion)
    , icons_(std::move(icons))
    , now_(std::move(now)) {
    connect(&reduceMotion_, &ReduceMotion::changed, this, [this] {
        for (auto* window : windows())
            window->setReduceMotion(reduceMotion_.isOn());
    });
}

RestoreOverlayPanels::~RestoreOverlayPanels() {
    // Windows already deleted are null here, and deleting null does nothing.
    for (const auto& window : windows_)
        delete window.data();
}

std::vector<std::unique_ptr<RestoreOverlayPanel>>
RestoreOverlayPanels::openPanels(const RestoreOverlayState& state) {
    // Drops the entries of deleted windows, so the list doesn't grow with each opening.
    std::erase_if(windows_, [](const auto& window) { return window.isNull(); });
    // Asked once per opening, so that all its panels agree.
    const bool translucent = compositorRunning();
    std::vector<std::unique_ptr<RestoreOverlayPanel>> panels;
    for (auto* screen : QGuiApplication::screens()) {
        auto* window = new RestoreOverlayWindow(
            *screen, state, {.icons = icons_, .now = now_, .translucentBackdrop = translucent},
            reduceMotion_.isOn());
        window->open();
        windows_.emplace_back(window);
        panels.push_back(std::make_unique<RestoreOverlayScreenPanel>(window));
    }
    return panels;
}

std::vector<RestoreOverlayWindow*> RestoreOverlayPanels::windows() const {
    std::vector<RestoreOverlayWindow*> open;
    for (const auto& window : windows_)
        if (window && window->isVisible())
            open.push_back(window);
    return open;
}

} // namespace wynfold::ui
