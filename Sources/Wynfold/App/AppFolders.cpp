/*
 * Turns the XDG variables and HOME, read through a function the caller supplies, into the app's
 * data and settings folders; it only composes paths, touches no disk, and yields nothing unless
 * both base folders are found.
 */
#include "Wynfold/App/AppFolders.h"

namespace wynfold {
namespace {

// The XDG folder, or `fallback` under HOME when the variable is unset, empty or relative.
std::optional<std::filesystem::path>
baseFolder(const std::function<std::optional<std::string>(std::string_view)>& variable,
           std::string_view name, std::string_view fallback) {
    if (const auto value = variable(name); value && std::filesystem::path(*value).is_absolute())
        return std::filesystem::path(*value);
    const auto home = variable("HOME");
    if (!home || !std::filesystem::path(*home).is_absolute())
        return std::nullopt;
    // With HOME=/home/u and no usable XDG_DATA_HOME this gives /home/u/.local/share. `fallback`
    // must stay relative: joining an absolute path would discard HOME.
    return std::filesystem::path(*home) / fallback;
}

} // namespace

std::optional<AppFolders> AppFolders::fromEnvironment(
    const std::function<std::optional<std::string>(std::string_view)>& variable,
    BackendRequest backend) {
    const auto dataHome = baseFolder(variable, "XDG_DATA_HOME", ".local/share");
    const auto configHome = baseFolder(variable, "XDG_CONFIG_HOME", ".config");
    // Two absolute XDG values succeed without HOME, which is read only for a base whose own
    // variable is unusable.
    if (!dataHome || !configHome)
        return std::nullopt;
    if (backend == BackendRequest::simulated)
        return AppFolders{.data = *dataHome / simulatedFolderName / dataFolderName,
                          .settings = *configHome / simulatedFolderName};
    return AppFolders{.data = *dataHome / dataFolderName,
                      .settings = *configHome / settingsFolderName};
}

} // namespace wynfold
