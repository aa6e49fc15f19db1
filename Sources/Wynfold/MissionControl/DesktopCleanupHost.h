// What the cleanup of extra Desktops after a restore needs of the app model: the model's copy of
// the setup, and the places where it reports progress and outcomes.
#pragma once

#include "WynfoldCore/Foundation/UUID.h"
#include "WynfoldCore/Results/RestoreOverlayPhase.h"
#include "WynfoldCore/Setups/SavedSetup.h"

#include <optional>
#include <string>

namespace wynfold {

class DesktopCleanupHost {
public:
    virtual ~DesktopCleanupHost() = default;

    // The model's current copy of the setup, absent when its list no longer holds one with this
    // id.
    virtual std::optional<SavedSetup> currentSetup(const UUID& id) = 0;

    // The restore progress's phase and the line under its title; ignored while no restore
    // progress is shown.
    virtual void setRestorePhase(RestoreOverlayPhase phase) = 0;
    virtual void setRestorePreparation(std::string text) = 0;
    // An activity entry: true for a success, false for a failure, absent for a neutral entry.
    virtual void addActivity(std::string title, std::string detail,
                             std::optional<bool> succeeded) = 0;
};

} // namespace wynfold
