// Who asks for a restore: the user from the app's views and menus, or the setup guide for its own
// test restore of the setup it saved, which the guide allows while it is shown.
#pragma once

namespace wynfold {

enum class RestoreOrigin {
    user,
    onboarding,
};

} // namespace wynfold
