// The Permissions section of the Settings page: the window-access card with its request button.
#pragma once

#include "Wynfold/Model/WynfoldModelForward.h"

class QWidget;

namespace wynfold::ui {

QWidget* permissionsSection(WynfoldModel& model, QWidget* parent);

} // namespace wynfold::ui
