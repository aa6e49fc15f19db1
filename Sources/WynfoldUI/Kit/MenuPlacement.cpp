#include "WynfoldUI/Kit/MenuPlacement.h"

#include <QMenu>

namespace wynfold::ui {

void popUpBelowTrailingEdge(QMenu& menu, const QWidget& button) {
    const QPoint origin(button.width() - menu.sizeHint().width(), button.height());
    menu.popup(button.mapToGlobal(origin));
}

} // namespace wynfold::ui
