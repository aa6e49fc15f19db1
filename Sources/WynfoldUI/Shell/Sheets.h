// The window-modal dialogs the model opens by setting a property (the restore review is
// Review/RestoreReviewDialog), and the window-access help and the setup editor. The editor's
// own page comes with a later version; until then it shows what was asked and how to leave it.
#pragma once

#include <QDialog>

namespace wynfold {
struct SetupEditorRequest;
class WynfoldModel;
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

// The window-access help: the window-access card under its heading and "Done".
Sheet* accessHelpSheet(QWidget* window, WynfoldModel& model);

// The setup editor: its title and Cancel.
Sheet* editorSheet(QWidget* window, const SetupEditorRequest& request);

} // namespace wynfold::ui
