// The feedback form of the Settings page's help section: whether it shows, the mail drafted in
// it, and handing the mail to the user's mail app or the clipboard with a notice of how that
// went. Nothing is sent by the app itself.
#pragma once

#include "WynfoldCore/Feedback/FeedbackEmail.h"

#include <QObject>
#include <functional>
#include <optional>
#include <string>

namespace wynfold {

class FeedbackForm final : public QObject {
    Q_OBJECT
    Q_PROPERTY(
        bool showsFeedback READ showsFeedback WRITE setShowsFeedback NOTIFY showsFeedbackChanged)
    Q_PROPERTY(wynfold::FeedbackEmail feedbackDraft READ feedbackDraft WRITE setFeedbackDraft NOTIFY
                   feedbackDraftChanged)
    Q_PROPERTY(std::optional<std::string> feedbackNotice READ feedbackNotice WRITE setFeedbackNotice
                   NOTIFY feedbackNoticeChanged)

public:
    // Mail goes to `supportAddress`; without one the form offers copying only.
    explicit FeedbackForm(std::string supportAddress, QObject* parent = nullptr);

    bool showsFeedback() const { return showsFeedback_; }
    void setShowsFeedback(bool value);
    const FeedbackEmail& feedbackDraft() const { return feedbackDraft_; }
    void setFeedbackDraft(FeedbackEmail value);
    const std::optional<std::string>& feedbackNotice() const { return feedbackNotice_; }
    void setFeedbackNotice(std::optional<std::string> value);

    // The desktop's handler for mail links: it calls `done` later, once, with whether a mail
    // app took the link.
    using LinkOpener =
        std::function<void(const std::string& link, std::function<void(bool opened)> done)>;
    // Hands the draft's mail link to `openLink` and says in `feedbackNotice` that it is opening,
    // then how that went.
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
    std::string supportAddress_;
    bool showsFeedback_ = false;
    FeedbackEmail feedbackDraft_;
    std::optional<std::string> feedbackNotice_;
};

} // namespace wynfold
