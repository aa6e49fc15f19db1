// Launch at login on a Linux desktop: the app's entry in the user's XDG autostart folder
// ($XDG_CONFIG_HOME/autostart), which the session starts at login.
#pragma once

#include "Wynfold/LoginItems/LoginItemService.h"

#include <filesystem>
#include <functional>

namespace wynfold {

class XdgAutostartService final : public LoginItemService {
public:
    // The running program's own path, absent when it cannot be resolved (deleted or replaced
    // since it started).
    using ProgramPath = std::function<std::optional<std::filesystem::path>()>;

    XdgAutostartService(std::filesystem::path autostartFolder, ProgramPath programPath);

    // The executable of this process, while it still exists.
    static std::optional<std::filesystem::path> runningProgram();

    std::filesystem::path entryFile() const;

    LoginItemStatus status() override;
    QCoro::Task<std::optional<std::string>> registerApp() override;
    QCoro::Task<std::optional<std::string>> unregisterApp() override;
    std::optional<std::filesystem::path> startupFolder() const override { return folder_; }
    // Made as the app makes a folder of its own: each missing folder private to the user.
    std::optional<std::string> makeStartupFolder() override;

private:
    std::filesystem::path folder_;
    ProgramPath programPath_;
};

} // namespace wynfold
