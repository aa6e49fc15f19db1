#include "WynfoldUI/Kit/ScrollContent.h"

namespace wynfold::ui {

QSize ScrollContent::minimumSizeHint() const {
    // The scroll area adds the height for its viewport's width itself.
    return {QWidget::minimumSizeHint().width(), 0};
}

} // namespace wynfold::ui
