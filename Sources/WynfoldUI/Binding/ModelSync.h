// The one binding of views to the model: a change signal of one of the model's feature objects
// that a view reads asks for a `sync()` of the view, run once after the current event, so that a
// burst of changes redraws the view once. A view names the features it reads; typing in the
// search or the feedback form then leaves the views that show neither alone. A page whose sync is
// costly can sync only while it is shown, and each time it appears, so that it costs nothing
// hidden.
#pragma once

#include "Wynfold/Model/WynfoldModelForward.h"
#include "WynfoldUI/Binding/ModelFeatures.h"

#include <QObject>
#include <functional>

class QWidget;

namespace wynfold::ui {

class ModelSync final : public QObject {
    Q_OBJECT

public:
    enum class Pace { everyChange, whileShown };

    // Lives as a child of `view`; `sync` runs now and after every later change of a feature the
    // view `reads`. With `Pace::whileShown` the view is a widget whose syncs wait until it is
    // shown.
    ModelSync(WynfoldModel& model, QObject* view, ModelFeatures reads, std::function<void()> sync,
              Pace pace = Pace::everyChange);

    // Runs a pending sync now, as a test does before it looks.
    void flush();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private Q_SLOTS:
    void changed();

private:
    void run();

    std::function<void()> sync_;
    QWidget* page_ = nullptr; // the view, when it syncs only while shown
    bool pending_ = false;
};

} // namespace wynfold::ui
