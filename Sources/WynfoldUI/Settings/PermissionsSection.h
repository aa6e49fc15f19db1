// The Permissions section of the Settings page: the window-access card with its request button.
#pragma once

class QWidget;

namespace wynfold {
class WynfoldModel;
}

namespace wynfold::ui {

QWidget* permissionsSection(WynfoldModel& model, QWidget* parent);

} // namespace wynfold::ui
