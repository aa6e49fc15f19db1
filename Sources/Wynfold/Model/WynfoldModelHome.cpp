// What the Home page asks of the model beyond its properties: whether a restore may start from
// it, and the restore of a stored setup by its id.
#include "Wynfold/Model/WynfoldModel.h"

#include <algorithm>

namespace wynfold {

bool WynfoldModel::canRestoreFromHome() const {
    return !status_.isBusy() && picture_.hasAccessibility() && picture_.desktopBackendAvailable() &&
           !picture_.homeScreens().empty() && !library_.setupEditor() &&
           !restoreState_.restoreReview() && !guide_.onboarding().isPresented();
}

void WynfoldModel::restoreStoredSetup(const UUID& setupID) {
    const auto stored = std::ranges::find(library_.setups(), setupID, &SavedSetup::id);
    // A copy: the restore may replace the list it came from. A setup that is gone still goes
    // through `restoreSetup`, which tells the user so unless it ignores the request anyway.
    const auto setup = stored != library_.setups().end() ? *stored : SavedSetup{.id = setupID};
    restoreSetup(setup, ReviewOptions::whenUnclear, RestoreOrigin::user);
}

} // namespace wynfold
