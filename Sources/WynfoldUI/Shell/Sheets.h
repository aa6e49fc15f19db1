// The window-modal dialogs the model opens by setting a property (the restore review is
// Review/RestoreReviewDialog, the setup editor Setups/SetupEditor), and the window-access help.
#pragma once

#include <QDialog>

namespace wynfold {
class WynfoldModel;
}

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

} // namespace wynfold::ui
