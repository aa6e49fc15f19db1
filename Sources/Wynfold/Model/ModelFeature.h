// The parts of the app model whose changes a reader can follow: its feature objects, its update
// wrapper and restore overlay, and its questions about the workspace.
#pragma once

#include <QFlags>

namespace wynfold {

// Each names what one of the model's accessors hands out (`picture()`, `status()`, …); the
// workspace questions are the answers `WorkspaceQuestions` watches, whichever object asks them.
enum class ModelFeature : unsigned {
    preferences = 1U << 0,
    moveTest = 1U << 1,
    picture = 1U << 2,
    status = 1U << 3,
    library = 1U << 4,
    restoreState = 1U << 5,
    navigation = 1U << 6,
    feedback = 1U << 7,
    guide = 1U << 8,
    appUpdates = 1U << 9,
    restoreOverlay = 1U << 10,
    workspaceQuestions = 1U << 11,
};
Q_DECLARE_FLAGS(ModelFeatures, ModelFeature)
Q_DECLARE_OPERATORS_FOR_FLAGS(ModelFeatures)

// Every feature, in the order of the enumeration.
inline constexpr ModelFeature allModelFeatures[] = {
    ModelFeature::preferences, ModelFeature::moveTest,       ModelFeature::picture,
    ModelFeature::status,      ModelFeature::library,        ModelFeature::restoreState,
    ModelFeature::navigation,  ModelFeature::feedback,       ModelFeature::guide,
    ModelFeature::appUpdates,  ModelFeature::restoreOverlay, ModelFeature::workspaceQuestions,
};

} // namespace wynfold
