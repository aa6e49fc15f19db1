// A saved window whose restore failed in a way a later try may cure, waiting for its retry.
#pragma once

#include "WynfoldCore/Engine/AppWindow.h"
#include "WynfoldCore/Engine/WindowSnapshot.h"
#include "WynfoldCore/Restore/PreparedRestoreAssignment.h"

#include <optional>
#include <string>

namespace wynfold {

struct PendingWindowRestore {
    PreparedRestoreAssignment entry; // the saved window's prepared entry
    AppWindow window;                // the live window whose restore failed
    // Where that window was before the restore first moved it; absent when no snapshot was
    // taken.
    std::optional<WindowSnapshot> origin;
    std::string reason; // the user's sentence of the last failure
    // A move of the window was started and the window did not turn out to be gone: only such a
    // window is moved back when it finally fails.
    bool mayHaveMoved = false;
};

} // namespace wynfold
