/*
 * Compares the system's answer on window access with the one the picture holds and signals a
 * difference; nothing here writes the picture, so a listener of `accessChanged` has to.
 */
#include "Wynfold/Model/WindowAccess.h"

#include "Wynfold/Model/DesktopPicture.h"
#include "Wynfold/Model/WorkStatus.h"

namespace wynfold {

WindowAccess::WindowAccess(Services services, QObject* parent)
    : QObject(parent)
    , services_(services)
    , watcher_(services_.clock, [this] { return watchedCheck(); }) {}

void WindowAccess::check() {
    const bool trusted = services_.system.isTrusted();
    if (trusted == services_.picture.hasAccessibility())
        return;
    Q_EMIT accessChanged(trusted);
    if (trusted) {
        services_.status.say("Window access confirmed by this desktop environment.");
        return;
    }
    Q_EMIT accessRemoved();
    services_.status.say("Window access was removed. Enable it to move windows again.");
}

void WindowAccess::askSystem() {
    services_.system.ask();
}

void WindowAccess::watch() {
    watcher_.start();
}

// Reads the picture, not the system, after `check`: a grant counts only if a listener of
// `accessChanged` stored it during the emit.
bool WindowAccess::watchedCheck() {
    check();
    if (!services_.picture.hasAccessibility())
        return false;
    Q_EMIT grantedWhileWatched();
    return true;
}

} // namespace wynfold
