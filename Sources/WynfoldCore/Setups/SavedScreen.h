// A screen as a setup knows it.
#pragma once

#include <optional>
#include <string>

namespace wynfold {

struct SavedScreen {
    std::string id;                // the display's UUID string
    std::string name;              // the display's name
    std::optional<bool> isBuiltIn; // whether it is the computer's built-in screen

    bool operator==(const SavedScreen&) const = default;
};

} // namespace wynfold
