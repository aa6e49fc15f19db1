// What the login-item service reports about the app starting at login.
#pragma once

namespace wynfold {

enum class LoginItemStatus {
    notRegistered,    // the app does not start at login
    enabled,          // the app starts at login
    requiresApproval, // registered, but the user must still allow it in the desktop's settings
    notFound,         // the service cannot tell which program to start
};

} // namespace wynfold
