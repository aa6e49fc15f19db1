/*
 * Installs a marginless row as the layout of `owner`, which must have none yet.
 */
#include "WynfoldUI/Kit/BareRow.h"

namespace wynfold::ui {

QHBoxLayout* bareRow(QWidget* owner, int spacing) {
    auto* layout = new QHBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

} // namespace wynfold::ui
