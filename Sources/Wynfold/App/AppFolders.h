// Where the app keeps its files: the data folder (setups.json, onboarding.json, the report) and
// the settings folder (one file per user-defaults domain), by the XDG base-directory rules. The
// simulated desktop keeps folders of its own, so that trying it never reads or writes the
// setups and settings of the real desktop, nor waits for the Wynfold that runs on it.
#pragma once

#include "Wynfold/App/BackendSelection.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

namespace wynfold {

struct AppFolders {
    // The system's own folder name inside the data home.
    static constexpr std::string_view dataFolderName = "Vantrel";
    static constexpr std::string_view settingsFolderName = "wynfold";
    // The simulated desktop's folder in the data home and in the config home; its data folder is
    // inside it, so that what the app keeps beside the data folder stays there too.
    static constexpr std::string_view simulatedFolderName = "wynfold-simulated";

    // $XDG_DATA_HOME/Vantrel, default ~/.local/share/Vantrel; on the simulated desktop
    // $XDG_DATA_HOME/wynfold-simulated/Vantrel.
    std::filesystem::path data;
    // $XDG_CONFIG_HOME/wynfold, default ~/.config/wynfold; on the simulated desktop
    // $XDG_CONFIG_HOME/wynfold-simulated.
    std::filesystem::path settings;

    // Reads the variables through `variable` (absent when unset). A relative or empty XDG value
    // is ignored, as the rules ask; absent when neither it nor HOME gives an absolute folder.
    static std::optional<AppFolders>
    fromEnvironment(const std::function<std::optional<std::string>(std::string_view)>& variable,
                    BackendRequest backend = BackendRequest::automatic);
};

} // namespace wynfold
