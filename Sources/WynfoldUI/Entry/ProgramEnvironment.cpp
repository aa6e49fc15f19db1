/*
 * Turns environment variables into start-up settings, or into one sentence for the user at the
 * first check that fails. The backend is settled first, because the display check and the folders
 * depend on it. Values are read through `variable` alone, so the caller decides where they come
 * from.
 */
#include "WynfoldUI/Entry/ProgramEnvironment.h"

namespace wynfold::ui {

Result<ProgramEnvironment, std::string> ProgramEnvironment::read(const Variable& variable) {
    ProgramEnvironment environment;
    const auto backendText = variable("WYNFOLD_BACKEND");
    const auto backend = backendRequest(backendText);
    if (!backend)
        return failure(std::string("WYNFOLD_BACKEND must be “x11” or “simulated”. Unset it to "
                                   "use this X11 session."));
    environment.backend = *backend;
    // An explicit request skips this check and meets only the wider one below. Unset and empty
    // count the same.
    if (environment.backend == BackendRequest::automatic &&
        variable("DISPLAY").value_or("").empty())
        return failure(
            std::string("No X11 display could be reached. Start Wynfold in an X11 session, or set "
                        "WYNFOLD_BACKEND=simulated to try the simulated desktop."));
    const bool hasScreen = !variable("DISPLAY").value_or("").empty() ||
                           !variable("WAYLAND_DISPLAY").value_or("").empty() ||
                           !variable("QT_QPA_PLATFORM").value_or("").empty();
    if (!hasScreen)
        return failure(std::string("Wynfold needs a graphical session to show its window. Start "
                                   "it from your desktop session."));
    const auto folders = AppFolders::fromEnvironment(variable, environment.backend);
    if (!folders)
        return failure(std::string("Wynfold cannot tell where to keep its files: set HOME (or "
                                   "XDG_DATA_HOME and XDG_CONFIG_HOME) to an absolute folder."));
    environment.folders = *folders;
    // Only the exact text 1 turns this on; “true” leaves it off.
    environment.reportsExposure = variable("WYNFOLD_REPORT_EXPOSED").value_or("") == "1";
    return environment;
}

} // namespace wynfold::ui
