#include "WynfoldUI/Binding/ModelSync.h"

#include "Wynfold/Model/WynfoldModel.h"
#include "Wynfold/Runtime/ReadingScope.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <utility>

namespace wynfold::ui {

ModelSync::ModelSync(const WynfoldModel& model, QObject* view, Sync sync, Pace pace)
    : QObject(view)
    , model_(model)
    , sync_(std::move(sync))
    , follows_(new FollowedObjects([this] { changed(); }, this)) {
    if (pace == Pace::whileShown) {
        page_ = qobject_cast<QWidget*>(view);
        Q_ASSERT(page_);
        page_->installEventFilter(this);
    }
    run();
}

bool ModelSync::eventFilter(QObject* watched, QEvent* event) {
    if (watched == page_ && event->type() == QEvent::Show) {
        pending_ = false;
        run();
    }
    return QObject::eventFilter(watched, event);
}

void ModelSync::run() {
    if (page_ && !page_->isVisible())
        return;
    const QPointer<ModelSync> alive(this);
    // An object is followed from its first read on, so that a change the sync itself makes after
    // reading it still asks for another sync.
    ReadingScope scope([this, alive](const QObject& object) {
        if (alive)
            follows_->follow(object);
    });
    sync_(model_);
    if (!alive)
        return; // the sync closed its own view
    Q_ASSERT_X(!scope.reads().empty(), "ModelSync",
               "a sync that reads nothing of the model is never run again");
    follows_->followOnly(scope.reads());
}

void ModelSync::changed() {
    if (pending_)
        return;
    pending_ = true;
    QTimer::singleShot(0, this, &ModelSync::flush);
}

void ModelSync::flush() {
    if (!pending_)
        return;
    pending_ = false;
    run();
}

} // namespace wynfold::ui
