// The one binding of views to the model: a change signal of one of the model's features that a
// view's last sync read asks for a `sync()` of the view, run once after the current event, so
// that a burst of changes redraws the view once. What a sync reads is recorded as it reads it
// (Wynfold/Model/ReadingScope.h), and followed anew after every sync: typing in the search or the
// feedback form leaves the views that show neither alone, and a view that reads the review only
// while one is open follows it only then. A page whose sync is costly can sync only while it is
// shown, and each time it appears, so that it costs nothing hidden.
#pragma once

#include "Wynfold/Model/ModelFeature.h"
#include "Wynfold/Model/WynfoldModelForward.h"

#include <QObject>
#include <functional>
#include <utility>
#include <vector>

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

    // Lives as a child of `view`; `sync` runs now and after every later change of a feature it
    // read the last time it ran. With `Pace::whileShown` the view is a widget whose syncs wait
    // until it is shown.
    ModelSync(const WynfoldModel& model, QObject* view, Sync sync, Pace pace = Pace::everyChange);

    // Runs a pending sync now, as a test does before it looks.
    void flush();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private Q_SLOTS:
    void changed();

private:
    void run();
    void follow(ModelFeature feature);
    void unfollow(ModelFeature feature);
    const QObject& source(ModelFeature feature) const;

    const WynfoldModel& model_;
    Sync sync_;
    std::vector<std::pair<ModelFeature, const QObject*>> sources_; // every feature's object
    QWidget* page_ = nullptr; // the view, when it syncs only while shown
    ModelFeatures follows_;   // what the last sync read
    bool pending_ = false;
};

} // namespace wynfold::ui
