#include "WynfoldUI/Parts/Sheets.h"

#include "WynfoldUI/Kit/ReadingOrder.h"
#include "WynfoldUI/Parts/PermissionCard.h"

#include <QCloseEvent>
#include <QVBoxLayout>

namespace wynfold::ui {

Sheet::Sheet(QWidget* window, Closing closing)
    : QDialog(window)
    , closing_(closing) {
    setWindowModality(Qt::WindowModal);
    setAttribute(Qt::WA_DeleteOnClose);
}

void Sheet::reject() {
    if (closing_ == Closing::anyWay)
        QDialog::reject();
}

void Sheet::closeEvent(QCloseEvent* event) {
    if (closing_ == Closing::anyWay || result() == Accepted)
        QDialog::closeEvent(event);
    else
        event->ignore();
}

bool Sheet::focusNextPrevChild(bool next) {
    // Qt asks here too when the focus widget was disabled or hidden: it hands the focus to its
    // neighbour then, never to a control far away.
    if (moveFocusToNeighbour(*this))
        return true;
    return moveFocusInReadingOrder(*this, next ? FocusDirection::next : FocusDirection::previous) ||
           QDialog::focusNextPrevChild(next);
}

Sheet* accessHelpSheet(QWidget* window, WynfoldModel& model) {
    auto* sheet = new Sheet(window, Sheet::Closing::anyWay);
    sheet->setWindowTitle(QStringLiteral("Window access"));
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    // As big as the help, whose size is fixed.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* help = new PermissionHelpView(model, sheet);
    layout->addWidget(help);
    QObject::connect(help, &PermissionHelpView::done, sheet, &QDialog::reject);
    return sheet;
}

} // namespace wynfold::ui
