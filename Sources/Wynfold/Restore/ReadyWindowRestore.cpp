// Restoring, while app recovery still runs, the windows of reopened apps that are ready. Its
// least form restores none: until windows are moved during recovery, every window that recovery
// brings back is matched and prepared with the others once recovery has ended.
#include "Wynfold/Model/WynfoldModel.h"

namespace wynfold {

QCoro::Task<void> WynfoldModel::restoreReadyWindows(SavedSetup setup, SavedSetup original,
                                                    AppWindowRecovery recovery,
                                                    std::map<std::string, std::string> screens,
                                                    std::set<std::uint32_t> skipped,
                                                    RestoreSession& session,
                                                    std::stop_token token) {
    (void)setup;
    (void)original;
    (void)recovery;
    (void)screens;
    (void)skipped;
    (void)session;
    (void)token;
    co_return;
}

} // namespace wynfold
