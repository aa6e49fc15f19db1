// Opening the feedback form with fresh diagnostics.
#include "Wynfold/Model/WynfoldModel.h"

namespace wynfold {

void WynfoldModel::showFeedback(const std::optional<RestoreResult>& result) {
    if (!canShowSettings())
        return;
    auto draft = feedback_.feedbackDraft();
    if (result)
        draft.kind = FeedbackKind::problem;
    // Rebuilt on every opening, so that they describe the moment the form was last opened.
    draft.diagnostics = FeedbackDiagnostics(
        FeedbackFacts{.version = shownVersion(environment_.build),
                      .build = shownBuildNumber(environment_.build),
                      .operatingSystem = environment_.operatingSystem,
                      .accessibility = picture_.hasAccessibility(),
                      .desktopMovement = picture_.desktopBackendAvailable(),
                      .screens = static_cast<std::int64_t>(picture_.displays().size()),
                      .desktops = picture_.desktopCount(),
                      .result = result});
    feedback_.setFeedbackDraft(std::move(draft));
    feedback_.setFeedbackNotice(std::nullopt);
    navigation_.setSettingsSection(SettingsSection::help);
    navigation_.setSelectedSection(AppSection::settings);
    feedback_.setShowsFeedback(true);
}

} // namespace wynfold
