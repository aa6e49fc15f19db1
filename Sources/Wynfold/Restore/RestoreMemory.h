// What a restore teaches the saved setup for the next one, so that the next restore finds the
// same windows and Desktops without asking: the window each saved window was restored to, the
// browser profiles chosen in the review, and where the saved Desktops went on each combination of
// screens. Each write puts the whole list into setups.json first and changes the model's list
// only after that; nothing is written while setups.json is unreadable. Each step changes the list
// as the run's last write left it (`RestoreHost::setups`), written or still under way.
#pragma once

#include "Wynfold/Engine/WindowEngine.h"
#include "Wynfold/RestoreRun/RestoreHost.h"
#include "WynfoldCore/Engine/AppWindow.h"
#include "WynfoldCore/Foundation/UUID.h"
#include "WynfoldCore/Matching/CommandLineMatch.h"
#include "WynfoldCore/Setups/BrowserProfile.h"
#include "WynfoldCore/Setups/SavedRestoreLayout.h"
#include "WynfoldCore/Setups/SavedSetup.h"

#include <cstdint>
#include <map>

namespace wynfold {

class RestoreMemory {
public:
    RestoreMemory(RestoreHost& host, WindowEngine& engine)
        : host_(host)
        , engine_(engine) {}

    // After `window` was verified where saved window `assignmentID` of the setup belongs:
    // remembers it as that saved window's last match (and as no other's), with its merged
    // identity and readable title, unless its process runs another command than the saved one
    // and is none of the processes `started` names for it. Writes only when something changed,
    // beside the run's next steps (`RestoreHost::storeSetupsBeside`). A window whose match could
    // not be written gets an activity entry of its own once the write is settled; the restore
    // goes on.
    void rememberRestoredWindow(const AppWindow& window, std::uint32_t assignmentID,
                                const UUID& setupID,
                                const CommandLineMatch::StartedProcesses& started = {});
    // Stores the browser profiles chosen in the review (saved window number to profile) in the
    // saved browser windows that have none, when the profile is still offered, and updates
    // `setup` (the review's working copy) once the file is written. Throws `WynfoldError` when
    // the setup is unavailable or the file cannot be written.
    void rememberChosenProfiles(const std::map<std::uint32_t, BrowserProfile>& profiles,
                                SavedSetup& setup);
    // Stores where the saved screens and Desktops went on this combination of screens, replacing
    // the layout for the same screens and keeping the newest 20. An equal stored layout is not
    // written again. Throws `WynfoldError` when the setup is unavailable or the file cannot be
    // written.
    void persistRestoreLayout(const SavedRestoreLayout& layout, const UUID& setupID);

private:
    RestoreHost& host_;
    WindowEngine& engine_;
};

} // namespace wynfold
