// What the restorer asks of the rest of the app: all that the restore pipeline asks
// (`RestoreHost`), and what happens around a run: what else is open, a new picture of the
// desktop, the guide's test restore, the setup library, the move test, the overlay and the
// report. The model's side is `ModelRestorerHost`.
#pragma once

#include "Wynfold/Model/WorkspaceSurroundings.h"
#include "Wynfold/RestoreRun/RestoreHost.h"
#include "WynfoldCore/Guide/OnboardingProgress.h"
#include "WynfoldCore/Results/RestoreResult.h"

#include <optional>
#include <string>

namespace wynfold {

class RestorerHost : public RestoreHost {
public:
    // MARK: what is in the way
    virtual WorkspaceSurroundings surroundings() const = 0;
    // The guide's progress: its last page may restore the setup it saved.
    virtual const OnboardingProgress& guideProgress() const = 0;

    // MARK: around a run
    // Reads the desktop again (and renews the guide's preview): before the checks that read the
    // picture, and once a run has ended.
    virtual void readDesktop() = 0;
    virtual void openWindowAccessHelp() = 0;
    // The guide's test restore of `setup`: claimed before it starts (false: the guide refuses
    // it), and ended with the run's result and its error, which the guide shows in place of the
    // alert.
    virtual bool claimTestRestore(const SavedSetup& setup) = 0;
    virtual void finishTestRestore(const RestoreResult& result,
                                   const std::optional<std::string>& runError) = 0;
    // A restore starts: the tray's last notice is no longer news.
    virtual void restoreStarted() = 0;
    // Plays the restore animation for `setup`.
    virtual void beginOverlay(const SavedSetup& setup) = 0;
    // What the move test last moved is not its to put back any more.
    virtual void forgetLastMove() = 0;
    // A restore placed a window of the setup: it is the current setup now.
    virtual void setupRestored(const UUID& setupID) = 0;
    // Writes the diagnostic report after a run.
    virtual void saveReport() = 0;
};

} // namespace wynfold
