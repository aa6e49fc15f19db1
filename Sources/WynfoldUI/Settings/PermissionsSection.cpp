/*
 * Builds a column with the permission card at the top and a stretch that takes the spare height
 * below; `parent` owns the returned widget.
 */
#include "WynfoldUI/Settings/PermissionsSection.h"

#include "WynfoldUI/Parts/PermissionCard.h"

#include <QVBoxLayout>

namespace wynfold::ui {

QWidget* permissionsSection(WynfoldModel& model, QWidget* parent) {
    auto* section = new QWidget(parent);
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new PermissionCard(model, PermissionCard::RequestButton::shown, section));
    column->addStretch();
    return section;
}

} // namespace wynfold::ui
