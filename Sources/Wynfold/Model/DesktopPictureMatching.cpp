// The windows a restore works with, read from the picture: the ordinary windows and how a setup's
// saved windows pair with them.
#include "Wynfold/Model/DesktopPicture.h"
#include "WynfoldCore/Engine/DesktopWindows.h"

namespace wynfold {

std::vector<AppWindow> DesktopPicture::ordinaryWindows() const {
    ReadingScope::record(*this);
    return wynfold::ordinaryWindows(displays_, windows_);
}

WindowMatchPlan DesktopPicture::windowMatches(const SavedSetup& setup) const {
    ReadingScope::record(*this);
    // Read once for a picture: the Setups page asks for every setup it shows.
    if (!ordinaryIdentities_) {
        ordinaryIdentities_.emplace();
        for (const auto& window : ordinaryWindows())
            ordinaryIdentities_->push_back(window.restoreIdentity());
    }
    const auto commandLines =
        workspace_ ? commandLines_.read(*workspace_, setup.assignments, *ordinaryIdentities_)
                   : CommandLineMatch{};
    return WindowMatchPlan::make(setup.assignments, *ordinaryIdentities_, {}, {}, commandLines);
}

} // namespace wynfold
