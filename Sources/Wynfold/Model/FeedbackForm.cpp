/*
 * Runs the feedback form: it prepares a draft with diagnostics from the desktop picture and the
 * build, then hands it to a mail app or the clipboard through callbacks the caller supplies.
 * Draft, notice and visibility are observed values. Both ways out read the current draft and
 * report their outcome in the notice, which opening the form or editing the draft clears again.
 */
#include "Wynfold/Model/FeedbackForm.h"

#include "Wynfold/Model/DesktopPicture.h"
#include "Wynfold/Model/Navigation.h"
#include "WynfoldCore/Feedback/FeedbackRecipient.h"

#include <QPointer>
#include <utility>

namespace wynfold {

FeedbackForm::FeedbackForm(Services services, QObject* parent)
    : QObject(parent)
    , services_(std::move(services)) {}

// Does nothing at all while the host does not let Settings show; the draft and the selected page
// stay as they were.
void FeedbackForm::show(const std::optional<RestoreResult>& result) {
    if (!services_.host.settingsMayShow())
        return;
    // Starts from the stored draft, so text from an earlier opening is kept. Only the diagnostics
    // are replaced, and the kind when a restore result is given.
    auto draft = feedbackDraft();
    if (result)
        draft.kind = FeedbackKind::problem;
    // Rebuilt on every opening, so that they describe the moment the form was last opened.
    const auto& picture = services_.picture;
    draft.diagnostics = FeedbackDiagnostics(
        FeedbackFacts{.version = shownVersion(services_.build),
                      .build = shownBuildNumber(services_.build),
                      .operatingSystem = services_.operatingSystem,
                      .accessibility = picture.hasAccessibility(),
                      .desktopMovement = picture.desktopBackendAvailable(),
                      .screens = static_cast<std::int64_t>(picture.displays().size()),
                      .desktops = picture.desktopCount(),
                      .result = result});
    setFeedbackDraft(std::move(draft));
    setFeedbackNotice(std::nullopt);
    services_.navigation.setSettingsSection(SettingsSection::help);
    services_.navigation.setSelectedSection(AppSection::settings);
    // Comes last, so that a view reacting to it finds the new draft, no old notice and the help
    // section already selected.
    setShowsFeedback(true);
}

// Only hides the form. The draft stays for the next `show`.
void FeedbackForm::close() {
    setShowsFeedback(false);
}

void FeedbackForm::edit(FeedbackEmail draft) {
    setFeedbackDraft(std::move(draft));
    // The notice spoke of the draft before this edit, for example that it was too long to open,
    // which may no longer hold.
    setFeedbackNotice(std::nullopt);
}

void FeedbackForm::setShowsFeedback(bool value) {
    showsFeedback_.setValue(value);
}

void FeedbackForm::setFeedbackDraft(FeedbackEmail value) {
    feedbackDraft_.setValue(std::move(value));
}

void FeedbackForm::setFeedbackNotice(std::optional<std::string> value) {
    feedbackNotice_.setValue(std::move(value));
}

void FeedbackForm::openFeedbackEmail(const LinkOpener& openLink) {
    const auto& address = services_.build.supportAddress;
    // Without a support address the form offers copying only.
    if (address.empty())
        return;
    // Without a link the opener is never called; the notice points to copying, which has no such
    // length check here.
    const auto link = feedbackDraft().mailtoLink(address);
    if (!link) {
        setFeedbackNotice("This draft is too long to open directly. Copy the email and paste it "
                          "into your email app.");
        return;
    }
    // Said only once the opener answered: a handler can be started and find no mail app.
    openLink(*link, [form = QPointer<FeedbackForm>(this), address](bool opened) {
        // The answer may come after the form is destroyed, when the QPointer is null. The address
        // was captured as a copy, so the callback does not depend on the form's services for it.
        if (!form)
            return;
        if (opened)
            form->setFeedbackNotice("Email draft opened. Review and send it in your email app.");
        else
            form->setFeedbackNotice("Could not open an email app. Copy the email and send it to " +
                                    address + ".");
    });
}

void FeedbackForm::copyFeedbackEmail(const std::function<bool(const std::string& text)>& copy) {
    const auto& address = services_.build.supportAddress;
    // An empty address does not stop copying, unlike opening. Both the text and the notice below
    // are given the address as it is.
    if (!copy(feedbackDraft().copyText(address))) {
        setFeedbackNotice("Could not copy the email. Select the message and copy it manually.");
        return;
    }
    setFeedbackNotice(feedbackRecipient::copiedNotice(address));
}

} // namespace wynfold
