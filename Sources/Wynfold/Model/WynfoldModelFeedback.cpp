// The feedback form's operations: opening it with fresh diagnostics, and handing the draft to
// the user's mail app or the clipboard. Nothing is sent by the app itself.
#include "Wynfold/Model/WynfoldModel.h"

namespace wynfold {

void WynfoldModel::showFeedback(const std::optional<RestoreResult>& result) {
    if (!canShowSettings())
        return;
    auto draft = feedbackDraft_;
    if (result)
        draft.kind = FeedbackKind::problem;
    // Rebuilt on every opening, so that they describe the moment the form was last opened.
    draft.diagnostics =
        FeedbackDiagnostics(FeedbackFacts{.version = feedbackVersion(environment_.build),
                                          .build = feedbackBuild(environment_.build),
                                          .operatingSystem = environment_.operatingSystem,
                                          .accessibility = hasAccessibility_,
                                          .desktopMovement = desktopBackendAvailable_,
                                          .screens = static_cast<std::int64_t>(displays_.size()),
                                          .desktops = desktopCount(),
                                          .result = result});
    setFeedbackDraft(std::move(draft));
    setFeedbackNotice(std::nullopt);
    setSettingsSection(SettingsSection::help);
    setSelectedSection(AppSection::settings);
    setShowsFeedback(true);
}

void WynfoldModel::openFeedbackEmail(const std::function<bool(const std::string& link)>& openLink) {
    const auto& address = environment_.build.supportAddress;
    // Without a support address the form offers copying only.
    if (address.empty())
        return;
    const auto link = feedbackDraft_.mailtoLink(address);
    if (!link) {
        setFeedbackNotice("This draft is too long to open directly. Copy the email and paste it "
                          "into your email app.");
        return;
    }
    if (openLink(*link))
        setFeedbackNotice("Email draft opened. Review and send it in your email app.");
    else
        setFeedbackNotice("Could not open an email app. Copy the email and send it to " + address +
                          ".");
}

void WynfoldModel::copyFeedbackEmail(const std::function<bool(const std::string& text)>& copy) {
    const auto& address = environment_.build.supportAddress;
    if (!copy(feedbackDraft_.copyText(address))) {
        setFeedbackNotice("Could not copy the email. Select the message and copy it manually.");
        return;
    }
    if (address.empty())
        setFeedbackNotice("Email copied. Paste it into your email app.");
    else
        setFeedbackNotice("Email copied. Paste it into your email app and send it to " + address +
                          ".");
}

} // namespace wynfold
