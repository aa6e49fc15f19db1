// The app's start on the simulated desktop, on the folders a benchmark made for it, as the
// benchmarks of a start with an unusual file in the data folder make it.
#pragma once

#include "Wynfold/App/WynfoldApp.h"

#include <chrono>
#include <filesystem>

namespace wynfold::bench {

inline Result<std::unique_ptr<WynfoldApp>, std::string>
startOnSimulatedDesktop(const AppFolders& folders, const std::filesystem::path& runtimeFolder) {
    return WynfoldApp::start({.folders = folders,
                              .runtimeFolder = runtimeFolder,
                              .instanceAnswerTime = std::chrono::milliseconds(0),
                              .backend = BackendRequest::simulated,
                              .systemLibraryPath = WYNFOLD_SKYLIGHT,
                              .operatingSystem = "Simulated OS 1.0"},
                             BackendOpeners::builtIn());
}

} // namespace wynfold::bench
