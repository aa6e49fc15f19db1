// A login-item service that keeps its registration in memory: the model's own when it is given
// none, as on the simulated desktop, so that nothing there changes the user's login.
#pragma once

#include "Wynfold/LoginItems/LoginItemService.h"

namespace wynfold {

class MemoryLoginItemService final : public LoginItemService {
public:
    explicit MemoryLoginItemService(LoginItemStatus status = LoginItemStatus::notRegistered)
        : status_(status) {}

    LoginItemStatus status() override { return status_; }
    QCoro::Task<std::optional<std::string>> registerApp() override;
    QCoro::Task<std::optional<std::string>> unregisterApp() override;
    std::optional<std::filesystem::path> startupFolder() const override { return std::nullopt; }
    std::optional<std::string> makeStartupFolder() override { return std::nullopt; }

private:
    LoginItemStatus status_;
};

} // namespace wynfold
