// The window-modal dialogs the model opens by setting a property (the restore review is
// Review/RestoreReviewDialog, the setup editor Setups/SetupEditor), and the window-access help.
#pragma once

#include "Wynfold/Model/WynfoldModelForward.h"

#include <QDialog>

namespace wynfold::ui {

// A sheet over the main window: window-modal; Escape and the window's close button close it
// only when it says so.
class Sheet : public QDialog {
    Q_OBJECT

public:
    // How a sheet may be closed: by Escape and the close button as well, or only through its
    // own buttons (a question that must be answered).
    enum class Closing { anyWay, ownButtonsOnly };

    Sheet(QWidget* window, Closing closing);

    // Escape: ignored unless the sheet closes any way.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    Closing closing_;
};

// The window-access help: the window-access card under its heading and "Done".
Sheet* accessHelpSheet(QWidget* window, WynfoldModel& model);

} // namespace wynfold::ui
