// The one binding of views to the model: a change signal of one of the model's objects that a
// view's last sync read asks for a `sync()` of the view, run once after the current event, so
// that a burst of changes redraws the view once. What a sync reads is recorded as it reads it
// (Wynfold/Runtime/ReadingScope.h), and followed anew after every sync: typing in the search or the
// feedback form leaves the views that show neither alone, and a view that reads the review only
// while one is open follows it only then. A page whose sync is costly can sync only while it is
// shown, and each time it appears, so that it costs nothing hidden.
#pragma once

#include "Wynfold/Model/WynfoldModelForward.h"
#include "WynfoldUI/Binding/FollowedObjects.h"

#include <QObject>
#include <functional>

class QWidget;

namespace wynfold::ui {

class ModelSync final : public QObject {
    Q_OBJECT

public:
    enum class Pace { everyChange, whileShown };

    // The sync is given the model as a reader: what it shows it reads, and it changes nothing,
    // so that showing a state can never be what changes it. Operations belong to the view's
    // controls.
    using Sync = std::function<void(const WynfoldModel&)>;

    // Lives as a child of `view`; `sync` runs now and after every later change of an object it
    // read the last time it ran. A sync reads something of the model every time it runs: one
    // that read nothing would never run again. With `Pace::whileShown` the view is a widget whose
    // syncs wait until it is shown.
    ModelSync(const WynfoldModel& model, QObject* view, Sync sync, Pace pace = Pace::everyChange);

    // Runs a pending sync now, as a test does before it looks.
    void flush();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void changed();
    void run();

    const WynfoldModel& model_;
    Sync sync_;
    QWidget* page_ = nullptr;            // the view, when it syncs only while shown
    FollowedObjects* follows_ = nullptr; // what the last sync read
    bool pending_ = false;
};

} // namespace wynfold::ui
