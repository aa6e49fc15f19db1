// The Desktops of one saved screen, as the setup's workspace view draws them on a screen card.
#pragma once

#include "WynfoldCore/Comparison/SavedDesktopGroup.h"

#include <set>
#include <string>
#include <vector>

namespace wynfold {

struct SavedScreenGroup {
    std::string id;                          // the saved screen's id
    std::vector<SavedDesktopGroup> desktops; // by Desktop index, then Desktop id, then legacy index

    // Apps with windows on the screen; an app on several of its Desktops counts once.
    std::size_t appCount() const {
        std::set<std::string> applications;
        for (const auto& desktop : desktops)
            for (const auto& app : desktop.apps)
                applications.insert(app.id.application);
        return applications.size();
    }

    bool operator==(const SavedScreenGroup&) const = default;
};

} // namespace wynfold
