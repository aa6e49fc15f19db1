// The Permissions section of the Settings page: the window-access card on its own.
#pragma once

class QWidget;

namespace wynfold {
class WynfoldModel;
}

namespace wynfold::ui {

QWidget* permissionsSection(WynfoldModel& model, QWidget* parent);

} // namespace wynfold::ui
