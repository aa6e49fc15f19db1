// The prepared half of one restore, as far as the steps after the window moves read it: where the
// saved screens went and which screens were connected. The restore pipeline adds the prepared
// windows.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace wynfold {

struct PreparedRestore {
    // Saved screen id to the connected screen id (display UUID) it was restored to, as the user
    // and the screen rules settled it for this restore.
    std::map<std::string, std::string> screenMapping;
    // Display ids of the screens connected when the restore was prepared, ascending.
    std::vector<std::string> screenIDs;
};

} // namespace wynfold
