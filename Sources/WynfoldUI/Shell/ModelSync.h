// The one binding of views to the model: any change signal of the model (or of its update
// wrapper or restore overlay) asks for a `sync()` of the view, run once after the current
// event, so that a burst of changes redraws the view once.
#pragma once

#include <QObject>
#include <functional>

namespace wynfold {
class WynfoldModel;
}

namespace wynfold::ui {

class ModelSync final : public QObject {
    Q_OBJECT

public:
    // Lives as a child of `view`; `sync` runs now and after every later change.
    ModelSync(WynfoldModel& model, QObject* view, std::function<void()> sync);

    // Runs a pending sync now, as a test does before it looks.
    void flush();

private Q_SLOTS:
    void changed();

private:
    std::function<void()> sync_;
    bool pending_ = false;
};

} // namespace wynfold::ui
