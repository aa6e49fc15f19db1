// The windows of one app in a restore's details, and what its card collapses: the reasons its
// windows share, and each window's label.
#pragma once

#include "WynfoldCore/Results/RestoreWindowResult.h"

#include <optional>
#include <string>
#include <vector>

namespace wynfold::ui {

struct RestoreAppResultGroup {
    std::string id; // the app id its windows share
    // The windows that passed the details' filter, in the result's order.
    std::vector<RestoreWindowResult> windows;

    // The app name of the first window, else the app id.
    std::string displayName() const;
    // Each window's reason at its first occurrence, in window order; an empty reason counts.
    std::vector<std::string> reasons() const;

    bool operator==(const RestoreAppResultGroup&) const = default;
};

// "1 window", "3 windows".
std::string windowCount(std::size_t count);

// One window's lines on its card, top to bottom.
struct RestoreWindowLabel {
    std::optional<std::string> profileName; // the browser profile, when there is one
    std::string title;                      // "App window" for a window without a title
    std::string category;                   // the category's label

    bool operator==(const RestoreWindowLabel&) const = default;
};
RestoreWindowLabel windowLabel(const RestoreWindowResult& window);

// How the card shows its windows.
struct RestoreAppResultCardPlan {
    std::string name;
    std::string count;
    // The one reason every listed window shares, shown once under the header.
    std::optional<std::string> sharedReason;
    // A single window is shown directly; more go into a folding list.
    bool listsWindows = false;
    std::string listTitle;           // "Windows" or "Window results"
    bool showsWindowReasons = false; // each window carries its own reason in the list

    bool operator==(const RestoreAppResultCardPlan&) const = default;
};
RestoreAppResultCardPlan restoreAppResultCardPlan(const RestoreAppResultGroup& group);

} // namespace wynfold::ui
