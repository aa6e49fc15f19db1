// Window access: the system's answer checked against the one the desktop picture holds, the
// system's request, and the watch that checks every second after the user asked for it. What a
// change of the answer sets off elsewhere (the picture, the guide's record, stopping what moves
// windows, a new picture) goes out through its signals.
#pragma once

#include "Platform/Time/MonotonicClock.h"
#include "Wynfold/Access/PermissionWatcher.h"
#include "Wynfold/Model/WindowAccessSystem.h"

#include <QObject>

namespace wynfold {

class DesktopPicture;
class WorkStatus;

class WindowAccess final : public QObject {
    Q_OBJECT

public:
    // The system it asks, the clock of its watch, the picture that holds the answer as the
    // views show it, and the status line it speaks on.
    struct Services {
        WindowAccessSystem& system;
        platform::MonotonicClock& clock;
        const DesktopPicture& picture;
        WorkStatus& status;
    };
    explicit WindowAccess(Services services, QObject* parent = nullptr);

    // Asks the system again; when its answer differs from the picture's, `accessChanged` fires,
    // then `accessRemoved` when access was taken away, and the status line says what changed.
    void check();
    // Shows the system's own request for window access.
    void askSystem();
    // Checks every second, at most 180 times, until access is granted; a new watch starts the
    // count again.
    void watch();
    const PermissionWatcher& watcher() const { return watcher_; }

Q_SIGNALS:
    // The system's answer differs from the picture's: the picture takes it first.
    void accessChanged(bool trusted);
    // Access was taken away: what moves windows stops.
    void accessRemoved();
    // The watch saw the grant: the desktop can be read again.
    void grantedWhileWatched();

private:
    // One check of the watch: true once access is granted.
    bool watchedCheck();

    Services services_;
    PermissionWatcher watcher_;
};

} // namespace wynfold
