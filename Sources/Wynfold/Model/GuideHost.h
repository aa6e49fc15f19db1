// What the setup guide asks of the rest of the app: what the desktop offers, window access, a
// new picture of the desktop, the setups and the name for the next one, the save of the
// previewed windows and the test restore of the guide's setup.
#pragma once

#include "Wynfold/Model/OnboardingPreview.h"
#include "WynfoldCore/Foundation/Result.h"
#include "WynfoldCore/Setups/SavedSetup.h"
#include "WynfoldCore/Setups/SetupCapture.h"
#include "WynfoldCore/Setups/SetupList.h"

#include <optional>
#include <string>

namespace wynfold {

class GuideHost {
public:
    virtual ~GuideHost() = default;

    // Every screen has Desktops of its own.
    virtual bool screensHaveSeparateSpaces() const = 0;
    // Shows the system's own request for window access, where it has one.
    virtual void askSystemForAccess() = 0;
    // Checks window access every second until it is granted.
    virtual void watchWindowAccess() = 0;
    // A new picture of the desktop, with the save page's preview renewed or kept.
    virtual void readDesktop(OnboardingPreview preview) = 0;
    // The stored setups, and the name typed for the next one.
    virtual const SetupList& setups() const = 0;
    virtual std::string draftName() const = 0;
    // Saves the live windows as a new setup while they still look like `previewed`; the saved
    // setup, or the sentence that says why not.
    virtual Result<SavedSetup, std::string> saveSetup(const SetupCapture& previewed) = 0;
    // Starts the guide's test restore of the setup (which claims it through
    // `GuideState::claimTestRestore`); the sentence of a refusal that has one.
    virtual std::optional<std::string> startTestRestore(const SavedSetup& setup) = 0;
};

} // namespace wynfold
