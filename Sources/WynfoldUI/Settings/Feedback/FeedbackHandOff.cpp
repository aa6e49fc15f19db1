/*
 * Supplies the desktop side of two feedback actions as callbacks: the model provides the link or
 * text, and the callback reports whether handing it over worked.
 */
#include "WynfoldUI/Settings/Feedback/FeedbackHandOff.h"

#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldUI/Kit/OpenerHandOff.h"
#include "WynfoldUI/Kit/QtText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QUrl>

namespace wynfold::ui {

void openFeedbackDraft(WynfoldModel& model, QObject* asker) {
    model.feedback().openFeedbackEmail(
        [asker](const std::string& link, std::function<void(bool opened)> done) {
            // The link is percent-encoded already; it is taken as it is.
            const auto url = QUrl::fromEncoded(QByteArray::fromStdString(link), QUrl::StrictMode);
            // Strict parsing rejects a malformed link, which is reported as not opened without
            // trying the opener.
            if (!url.isValid())
                return done(false);
            OpenerHandOff::open(url, asker, std::move(done));
        });
}

void copyFeedbackDraft(WynfoldModel& model) {
    model.feedback().copyFeedbackEmail([](const std::string& text) {
        auto* clipboard = QGuiApplication::clipboard();
        if (!clipboard)
            return false;
        // Emptied first so that the comparison below cannot succeed on text left by an earlier
        // copy.
        clipboard->clear();
        clipboard->setText(qt(text));
        return clipboard->text() == qt(text);
    });
}

} // namespace wynfold::ui
