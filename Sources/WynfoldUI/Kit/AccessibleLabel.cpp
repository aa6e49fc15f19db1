#include "WynfoldUI/Kit/AccessibleLabel.h"

#include <QLabel>

namespace wynfold::ui {

void setAccessibleLabel(QWidget& control, const QString& label) {
    control.setAccessibleName(label);
    auto* title = new QLabel(label, control.parentWidget());
    title->setTextFormat(Qt::PlainText);
    title->setBuddy(&control);
    title->hide();
}

} // namespace wynfold::ui
