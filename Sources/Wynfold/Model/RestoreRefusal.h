// Why a restore did not start, as the restorer answers whoever asked for it.
#pragma once

#include <optional>
#include <string>

namespace wynfold {

struct RestoreRefusal {
    enum class Reason {
        // Something runs, the setup editor is open or the guide is in the way: the request is
        // ignored.
        inTheWay,
        // The guide could not store its test restore.
        guideDeclined,
        // The setup is gone, or setups.json was unreadable at start.
        setupUnavailable,
        // Window access is missing: its help opens instead of a sentence.
        windowAccess,
        desktopMovement,
        noScreen,
    };

    Reason reason;
    // What the user is told; absent for a request that is ignored or answered by the
    // window-access help.
    std::optional<std::string> sentence;

    bool operator==(const RestoreRefusal&) const = default;
};

} // namespace wynfold
