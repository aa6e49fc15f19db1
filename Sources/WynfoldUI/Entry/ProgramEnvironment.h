// What the `wynfold` program takes from its environment before anything starts: the backend
// asked for, where its files are, and the sentence to print when it cannot start.
#pragma once

#include "Wynfold/App/AppFolders.h"
#include "Wynfold/App/BackendSelection.h"
#include "WynfoldCore/Foundation/Result.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace wynfold::ui {

struct ProgramEnvironment {
    using Variable = std::function<std::optional<std::string>(std::string_view)>;

    BackendRequest backend = BackendRequest::automatic;
    AppFolders folders;
    // Print a line on standard output once the main window is on screen (for the start-up
    // benchmark).
    bool reportsExposure = false;

    // The environment read through `variable`, or the sentence that says what to change.
    static Result<ProgramEnvironment, std::string> read(const Variable& variable);
};

} // namespace wynfold::ui
