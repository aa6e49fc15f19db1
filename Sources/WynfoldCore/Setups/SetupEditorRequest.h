// The request that opens the setup editor sheet: create a setup, rename one or update one. The
// sheet is shown exactly while the app model holds a request.
#pragma once

#include "WynfoldCore/Foundation/UUID.h"
#include "WynfoldCore/Setups/SavedSetup.h"

#include <optional>
#include <string>

namespace wynfold {

struct SetupEditorRequest {
    enum class Mode { create, rename, update };

    UUID id = UUID::random(); // every new request is a new sheet
    Mode mode = Mode::create;
    // The setup to rename or update as it was when the request was made; absent for `create`.
    std::optional<SavedSetup> setup;

    // The sheet's title, e.g. "Update “Work”?".
    std::string title() const;

    bool operator==(const SetupEditorRequest&) const = default;
};

} // namespace wynfold
