/*
 * Gives the model's feedback object the two desktop steps it cannot do itself, opening a link and
 * filling the clipboard, each as a callback that answers whether it worked.
 */
#include "WynfoldUI/Feedback/FeedbackHandOff.h"

#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldUI/Kit/QtText.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

namespace wynfold::ui {

void openFeedbackDraft(WynfoldModel& model) {
    model.feedback().openFeedbackEmail([](const std::string& link) {
        // The link is percent-encoded already; it is taken as it is.
        const auto url = QUrl::fromEncoded(QByteArray::fromStdString(link), QUrl::StrictMode);
        // A link that does not parse strictly is never passed to the desktop.
        return url.isValid() && QDesktopServices::openUrl(url);
    });
}

void copyFeedbackDraft(WynfoldModel& model) {
    model.feedback().copyFeedbackEmail([](const std::string& text) {
        auto* clipboard = QGuiApplication::clipboard();
        if (!clipboard)
            return false;
        clipboard->clear();
        clipboard->setText(qt(text));
        // Read back because `setText` reports no failure.
        return clipboard->text() == qt(text);
    });
}

} // namespace wynfold::ui
