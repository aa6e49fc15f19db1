// The prepared half of one restore: the windows ready to be moved, each with its live
// destination Desktop, and the screens and Desktop-service session they were prepared for.
// Desktop preparation makes it; the window moves, settling and the Desktop cleanup read it.
#pragma once

#include "WynfoldCore/Restore/PreparedRestoreAssignment.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace wynfold {

struct PreparedRestore {
    // One entry per live window handed in, in the order of the setup's saved windows.
    std::vector<PreparedRestoreAssignment> entries;
    // Saved screen id to the connected screen id (display UUID) it was restored to, as the user
    // and the screen rules settled it for this restore.
    std::map<std::string, std::string> screenMapping;
    // Display ids of the screens connected at the end of preparation, in ascending plain text
    // order (PlainTextLess), the order in which the Desktop cleanup compares them.
    std::vector<std::string> screenIDs;
    // The Desktop-service session at the end of preparation; Desktop ids hold only within it.
    std::optional<std::string> desktopSessionID;

    bool operator==(const PreparedRestore&) const = default;
};

} // namespace wynfold
