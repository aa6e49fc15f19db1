// One page of the setup guide: built for its step, and drawn again from the model by `sync`.
#pragma once

#include "Wynfold/Model/WynfoldModelForward.h"

#include <QWidget>

namespace wynfold::ui {

class GuidePage : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

    virtual void sync(const WynfoldModel& model) = 0;
};

} // namespace wynfold::ui
