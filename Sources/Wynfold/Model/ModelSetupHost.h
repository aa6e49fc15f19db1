// The app model as the setup library sees it: the picture it reads the windows from, the guide,
// the review and the window-access help that stand in the way, and where a save is counted.
#pragma once

#include "Wynfold/Model/SetupLibraryHost.h"

#include <cstdint>

namespace wynfold {

class WynfoldModel;

class ModelSetupHost final : public SetupLibraryHost {
public:
    explicit ModelSetupHost(WynfoldModel& model)
        : model_(model) {}

    WorkspaceSurroundings surroundings() const override;
    // Refreshes the picture as the model's refresh does, its setup check included; the guide's
    // preview stays as it is.
    SetupReading readWindows() override;
    SetupCapture capture() override;
    std::vector<SavedScreen> connectedScreens() const override;
    bool guideRequirementsMet() const override;
    void guidePreviewOutdated(const SetupCapture& capture) override;
    bool canSeeWindowsNow() const override;
    std::shared_ptr<const LiveLayout> readLayout() override;
    void windowsOutOfSight() override;
    void setupSaved(bool replaced, std::size_t windowCount, std::size_t setupCount) override;
    void setupUpdateSavedOrUndone() override;

private:
    // The last layout read, and what it was read from: the desktop's reading and what the engine
    // knew of windows. Idle, the layout is checked every few seconds; with thousands of windows
    // a check that reads them all again costs more than everything else the app does. A layout
    // that time alone may change is not kept.
    struct LayoutReading {
        std::uint64_t revision = 0;
        std::uint64_t windowFacts = 0;
        std::shared_ptr<const LiveLayout> layout;
    };

    WynfoldModel& model_;
    std::optional<LayoutReading> lastLayout_;
};

} // namespace wynfold
