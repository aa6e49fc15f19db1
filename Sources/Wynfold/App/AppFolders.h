// Where the app keeps its files: the data folder (setups.json, onboarding.json, the report) and
// the settings folder (one file per user-defaults domain), by the XDG base-directory rules.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

namespace wynfold {

struct AppFolders {
    // The system's own folder name inside the data home.
    static constexpr std::string_view dataFolderName = "Vantrel";
    static constexpr std::string_view settingsFolderName = "wynfold";

    std::filesystem::path data;     // $XDG_DATA_HOME/Vantrel, default ~/.local/share/Vantrel
    std::filesystem::path settings; // $XDG_CONFIG_HOME/wynfold, default ~/.config/wynfold

    // Reads the variables through `variable` (absent when unset). A relative or empty XDG value
    // is ignored, as the rules ask; absent when neither it nor HOME gives an absolute folder.
    static std::optional<AppFolders>
    fromEnvironment(const std::function<std::optional<std::string>(std::string_view)>& variable);
};

} // namespace wynfold
