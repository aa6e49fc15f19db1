// A horizontal layout with no margins of its own, for rows whose card or page already pads them.
#pragma once

#include <QHBoxLayout>

namespace wynfold::ui {

QHBoxLayout* bareRow(QWidget* owner, int spacing);

} // namespace wynfold::ui
