// Waiting for the windows of a restore whose retry is pending. Windows become pending only when
// a move fails, and no window is moved yet, so the least form has nothing to wait for.
#include "Wynfold/Model/WynfoldModel.h"

namespace wynfold {

QCoro::Task<void> WynfoldModel::finishPendingRestores(SavedSetup setup, RestoreSession& session,
                                                      std::stop_token token) {
    (void)setup;
    (void)session;
    (void)token;
    co_return;
}

} // namespace wynfold
