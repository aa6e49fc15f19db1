// The desktop's service that starts the app at login: its status, and registering and
// unregistering the app. It keeps no setting of the app's own; its status is the only truth.
#pragma once

#include "WynfoldCore/Settings/LoginItemStatus.h"

#include <filesystem>
#include <optional>
#include <qcoro/qcorotask.h>
#include <string>

namespace wynfold {

class LoginItemService {
public:
    virtual ~LoginItemService() = default;

    // Read afresh on every call.
    virtual LoginItemStatus status() = 0;
    // Each may end on a later turn of the event loop, with the reason for the user when it failed
    // (one sentence, e.g. "The disk is full.").
    virtual QCoro::Task<std::optional<std::string>> registerApp() = 0;
    virtual QCoro::Task<std::optional<std::string>> unregisterApp() = 0;
    // The folder of the entries the session starts at login, for the user to look into;
    // absent when there is none.
    virtual std::optional<std::filesystem::path> startupFolder() const = 0;
    // Makes the startup folder where it does not exist yet, so that the user can look into it
    // before any entry is there; the reason for the user when it could not be made.
    virtual std::optional<std::string> makeStartupFolder() = 0;
};

} // namespace wynfold
