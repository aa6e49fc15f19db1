// The windows a restore works with, read from the picture: the ordinary windows and how a setup's
// saved windows pair with them.
#include "Wynfold/Model/DesktopPicture.h"
#include "WynfoldCore/Engine/DesktopWindows.h"

namespace wynfold {

std::vector<AppWindow> DesktopPicture::ordinaryWindows() const {
    return wynfold::ordinaryWindows(displays(), windows());
}

WindowMatchPlan DesktopPicture::windowMatches(const SavedSetup& setup) const {
    // Read once for a picture: the Setups page asks for every setup it shows. The windows and
    // screens are read on every call all the same, so that a view that asks follows them.
    const auto& screens = displays();
    const auto& all = windows();
    if (!ordinaryIdentities_) {
        ordinaryIdentities_.emplace();
        for (const auto& window : wynfold::ordinaryWindows(screens, all))
            ordinaryIdentities_->push_back(window.restoreIdentity());
    }
    const auto commandLines =
        workspace_ ? commandLines_.read(*workspace_, setup.assignments, *ordinaryIdentities_)
                   : CommandLineMatch{};
    return WindowMatchPlan::make(setup.assignments, *ordinaryIdentities_, {}, {}, commandLines);
}

} // namespace wynfold
