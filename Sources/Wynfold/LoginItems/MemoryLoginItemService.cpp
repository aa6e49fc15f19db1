/*
 * Both changes only set the status in memory and finish without suspending, so neither ever
 * reports a failure.
 */
#include "Wynfold/LoginItems/MemoryLoginItemService.h"

namespace wynfold {

QCoro::Task<std::optional<std::string>> MemoryLoginItemService::registerApp() {
    status_ = LoginItemStatus::enabled;
    co_return std::nullopt;
}

QCoro::Task<std::optional<std::string>> MemoryLoginItemService::unregisterApp() {
    status_ = LoginItemStatus::notRegistered;
    co_return std::nullopt;
}

} // namespace wynfold
