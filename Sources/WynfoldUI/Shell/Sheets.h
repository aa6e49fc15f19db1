// The window-modal dialogs the model opens by setting a property: the restore review, the
// window-access help and the setup editor. Their own pages come with later versions; until
// then each shows what was asked and how to leave it.
#pragma once

#include <QDialog>
#include <functional>

namespace wynfold {
struct RestoreReviewRequest;
struct SetupEditorRequest;
} // namespace wynfold

namespace wynfold::ui {

// A sheet over the main window: window-modal, closed only through its own buttons when
// `escapable` is false.
class Sheet : public QDialog {
    Q_OBJECT

public:
    Sheet(QWidget* window, bool escapable);

    // Escape: ignored unless the sheet may be escaped.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool escapable_;
};

// The restore review: the setup and the windows it asks about, and Cancel, which stops the
// restore. It cannot be escaped away.
Sheet* reviewSheet(QWidget* window, const RestoreReviewRequest& request,
                   std::function<void()> cancel);

// The window-access help: what window access means on this desktop.
Sheet* accessHelpSheet(QWidget* window);

// The setup editor: its title and Cancel.
Sheet* editorSheet(QWidget* window, const SetupEditorRequest& request);

} // namespace wynfold::ui
