/*
 * Implements the shared closing rules of window-modal sheets and builds the window-access help on
 * top of them. A sheet that is not escapable stops both ways a user can dismiss it, reject() and
 * the close event, and leaves through an accepted result.
 */
#include "WynfoldUI/Shell/Sheets.h"

#include "WynfoldUI/Guide/PermissionCard.h"
#include "WynfoldUI/Kit/Fonts.h"
#include "WynfoldUI/Kit/PlainLabel.h"
#include "WynfoldUI/Kit/ThemeFollower.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QVBoxLayout>

namespace wynfold::ui {
namespace {

PlainLabel* heading(std::string_view text, QWidget* parent) {
    auto* label = new PlainLabel(text, parent);
    label->setFont(systemFont(20, QFont::DemiBold, -0.4));
    label->setWordWrap(true);
    return label;
}

PlainLabel* line(std::string_view text, QWidget* parent) {
    auto* label = new PlainLabel(text, parent);
    label->setFont(systemFont(13));
    label->setWordWrap(true);
    useSecondaryText(label);
    return label;
}

QVBoxLayout* column(Sheet* sheet) {
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(28, 24, 28, 20);
    layout->setSpacing(12);
    sheet->setMinimumWidth(460);
    return layout;
}

} // namespace

Sheet::Sheet(QWidget* window, bool escapable)
    : QDialog(window)
    , escapable_(escapable) {
    setWindowModality(Qt::WindowModal);
    // The sheet deletes itself once closed, so a holder needs a guarded pointer, such as the
    // QPointer members of MainWindow.
    setAttribute(Qt::WA_DeleteOnClose);
}

void Sheet::reject() {
    if (escapable_)
        QDialog::reject();
}

void Sheet::closeEvent(QCloseEvent* event) {
    // done() stores the result before closing, so accepting gets through here even when escapable_
    // is false.
    if (escapable_ || result() == Accepted)
        QDialog::closeEvent(event);
    else
        event->ignore();
}

// The help's done signal ends in reject(), which closes the sheet only because it is created
// escapable.
Sheet* accessHelpSheet(QWidget* window, WynfoldModel& model) {
    auto* sheet = new Sheet(window, true);
    sheet->setWindowTitle(QStringLiteral("Window access"));
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* help = new PermissionHelpView(model, sheet);
    layout->addWidget(help);
    QObject::connect(help, &PermissionHelpView::done, sheet, &QDialog::reject);
    return sheet;
}

} // namespace wynfold::ui
