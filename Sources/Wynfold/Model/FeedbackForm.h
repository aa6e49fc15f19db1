// The feedback form of the Settings page's help section: whether it shows, the mail drafted in
// it, and handing the mail to the user's mail app or the clipboard with a notice of how that
// went. Nothing is sent by the app itself.
#pragma once

#include "Wynfold/Model/FeedbackFormHost.h"
#include "Wynfold/Runtime/Observed.h"
#include "WynfoldCore/Feedback/FeedbackEmail.h"
#include "WynfoldCore/Results/RestoreResult.h"
#include "WynfoldCore/Settings/BuildInfo.h"

#include <QObject>
#include <functional>
#include <optional>
#include <string>

namespace wynfold {

class DesktopPicture;
class Navigation;

class FeedbackForm final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool showsFeedback READ showsFeedback NOTIFY showsFeedbackChanged)
    Q_PROPERTY(wynfold::FeedbackEmail feedbackDraft READ feedbackDraft NOTIFY feedbackDraftChanged)
    Q_PROPERTY(
        std::optional<std::string> feedbackNotice READ feedbackNotice NOTIFY feedbackNoticeChanged)

public:
    // What the form is opened from: the build and system it describes (mail goes to the build's
    // support address; without one the form offers copying only), the picture whose facts the
    // diagnostics carry, the navigation that shows it, and the rest of the app, which says
    // whether anything is in the way of the Settings page.
    struct Services {
        BuildInfo build;
        std::string operatingSystem;
        const DesktopPicture& picture;
        Navigation& navigation;
        const FeedbackFormHost& host;
    };
    explicit FeedbackForm(Services services, QObject* parent = nullptr);

    bool showsFeedback() const { return showsFeedback_.value(); }
    const FeedbackEmail& feedbackDraft() const { return feedbackDraft_.value(); }
    const std::optional<std::string>& feedbackNotice() const { return feedbackNotice_.value(); }

    // Nothing unless Settings can be shown; then opens the form on the Settings page's help
    // section with fresh diagnostics (and the topic "Report a bug" for a restore's `result`),
    // with no notice left from before.
    void show(const std::optional<RestoreResult>& result = std::nullopt);
    // Back from the form; the draft stays for the next opening.
    void close();
    // The user changed the draft: any notice about the draft before is stale.
    void edit(FeedbackEmail draft);

    // The desktop's handler for mail links: it calls `done` later, once, with whether a mail
    // app took the link.
    using LinkOpener =
        std::function<void(const std::string& link, std::function<void(bool opened)> done)>;
    // Hands the draft's mail link to `openLink` and says in `feedbackNotice` how that went, once
    // the opener answered.
    void openFeedbackEmail(const LinkOpener& openLink);
    // Hands the whole mail as text to `copy` (the clipboard; true when it holds the text) and
    // says in `feedbackNotice` how that went.
    void copyFeedbackEmail(const std::function<bool(const std::string& text)>& copy);

Q_SIGNALS:
    // Each fires when its value differs from the old one.
    void showsFeedbackChanged();
    void feedbackDraftChanged();
    void feedbackNoticeChanged();

private:
    void setShowsFeedback(bool value);
    void setFeedbackDraft(FeedbackEmail value);
    void setFeedbackNotice(std::optional<std::string> value);

    Services services_;
    Observed<bool> showsFeedback_{*this, &FeedbackForm::showsFeedbackChanged, false};
    Observed<FeedbackEmail> feedbackDraft_{*this, &FeedbackForm::feedbackDraftChanged};
    Observed<std::optional<std::string>> feedbackNotice_{*this,
                                                         &FeedbackForm::feedbackNoticeChanged};
};

} // namespace wynfold
