// The parts of the model a view can read, as the view names them to its binding.
#pragma once

#include <QFlags>

namespace wynfold::ui {

// The model's feature objects, its update wrapper and restore overlay, and its questions about
// the workspace, as a view reads them.
enum class ModelFeature : unsigned {
    preferences = 1U << 0,
    moveTest = 1U << 1,
    picture = 1U << 2,
    status = 1U << 3,
    library = 1U << 4,
    restore = 1U << 5,
    navigation = 1U << 6,
    feedback = 1U << 7,
    guide = 1U << 8,
    appUpdates = 1U << 9,
    restoreOverlay = 1U << 10,
    // The model's questions about the workspace (`canShowSettings`, `canSaveSetup`,
    // `canUpdateSetupFromMenu`, `canRestoreFromHome`, `currentSetupHasChanges`,
    // `isWorkspaceBusyForUpdate` and the guide's `canSaveOnboarding`, `onboardingPreview` and
    // `onboardingSetup`): a change of an answer, whatever feature it came from.
    workspaceQuestions = 1U << 11,
};
Q_DECLARE_FLAGS(ModelFeatures, ModelFeature)
Q_DECLARE_OPERATORS_FOR_FLAGS(ModelFeatures)

} // namespace wynfold::ui
