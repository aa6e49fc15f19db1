// latest-check.json, rebuilt whole from the model's state at the end of every move, undo and
// restore.
#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldCore/Report/DiagnosticReport.h"
#include "WynfoldCore/Storage/WynfoldPersistence.h"

namespace wynfold {

void WynfoldModel::saveReport() {
    const DiagnosticReport report{.accessibility = picture_.hasAccessibility(),
                                  .backend = environment_.backendName,
                                  .backendAvailable = picture_.desktopBackendAvailable(),
                                  .activity = status_.activity(),
                                  .os = environment_.operatingSystem,
                                  .screens = picture_.displays(),
                                  .verifiedMoves = moveTest_.completedMoves()};
    const auto written = WynfoldPersistence::writeBytes(
        report.encoded(), reportFile(), std::nullopt, environment_.confirmDataFolder);
    // The saves that were refused already said why the data folder takes nothing; the report
    // adds nothing to that.
    if (!written && written.error().stage == PersistenceError::Stage::folderRefused)
        return;
    // The entry reaches the next report; this one is already written or left as it was.
    if (!written)
        add("Activity report could not be saved",
            "Your saved setups are unchanged. " + written.error().description(), std::nullopt);
}

} // namespace wynfold
