// Removes the empty extra Desktops of a cleanup plan one by one through the workspace overview,
// after a restore. Made for one cleanup and dropped afterwards.
#pragma once

#include "Wynfold/Engine/WindowEngine.h"
#include "WynfoldCore/Planning/DesktopCleanupCandidate.h"
#include "WynfoldCore/Planning/DesktopCleanupPlan.h"
#include "WynfoldCore/Planning/DesktopCleanupResult.h"
#include "WynfoldCore/Planning/DesktopOccupancy.h"
#include "WynfoldCore/Setups/DesktopInventory.h"

#include <functional>
#include <qcoro/qcorotask.h>
#include <stop_token>
#include <vector>

namespace wynfold {

class DesktopCleanupRunner {
public:
    // Told about each candidate just before it is handled.
    using Progress = std::function<void(const DesktopCleanupCandidate&)>;
    // Told about each handled candidate and what was found on it; `empty` means removed.
    using Record = std::function<void(const DesktopCleanupCandidate&, DesktopOccupancy)>;

    explicit DesktopCleanupRunner(WindowEngine& engine)
        : engine_(engine) {}

    // Goes through the plan's candidates in order. `inventory`: the screens the plan was made
    // from. Never throws: a stop, a changed Desktop service or a failure of the overview ends
    // the run, and the result says what was done and, but for a stop, why it ended. The overview
    // is closed again when the run opened it, even after a stop.
    QCoro::Task<DesktopCleanupResult> run(DesktopCleanupPlan plan,
                                          std::vector<DesktopInventory> inventory,
                                          Progress progress, Record record, std::stop_token token);

private:
    WindowEngine& engine_;
};

} // namespace wynfold
