// The name a screen reader gives a control whose title the view does not show. Most controls
// take their accessible name; on Linux a combo box speaks its current entry as its name and is
// named by a label whose buddy it is, so the control gets such a label too, never shown.
#pragma once

#include <QString>

class QWidget;

namespace wynfold::ui {

// Call once the control sits in its parent: the label is the control's sibling. Called again, it
// renames the control through the same label.
void setAccessibleLabel(QWidget& control, const QString& label);

} // namespace wynfold::ui
