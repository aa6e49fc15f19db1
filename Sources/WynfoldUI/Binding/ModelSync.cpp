#include "WynfoldUI/Binding/ModelSync.h"

#include "Wynfold/Model/ReadingScope.h"
#include "Wynfold/Model/WorkspaceQuestions.h"
#include "Wynfold/Model/WynfoldModel.h"

#include <QEvent>
#include <QMetaMethod>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <utility>

namespace wynfold::ui {

ModelSync::ModelSync(const WynfoldModel& model, QObject* view, Sync sync, Pace pace)
    : QObject(view)
    , model_(model)
    , sync_(std::move(sync)) {
    if (pace == Pace::whileShown) {
        page_ = qobject_cast<QWidget*>(view);
        Q_ASSERT(page_);
        page_->installEventFilter(this);
    }
    {
        // A view made inside another view's sync: taking the objects is no read of that view.
        const ReadingScope::Unrecorded unrecorded;
        sources_ = {
            {ModelFeature::preferences, &model.preferences()},
            {ModelFeature::moveTest, &model.moveTest()},
            {ModelFeature::picture, &model.picture()},
            {ModelFeature::status, &model.status()},
            {ModelFeature::library, &model.library()},
            {ModelFeature::restoreState, &model.restoreState()},
            {ModelFeature::navigation, &model.navigation()},
            {ModelFeature::feedback, &model.feedback()},
            {ModelFeature::guide, &model.guide()},
            {ModelFeature::appUpdates, &model.appUpdates()},
            {ModelFeature::restoreOverlay, &model.restoreOverlay()},
            {ModelFeature::workspaceQuestions, &model.questions()},
        };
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
    // A feature is followed from its first read on, so that a change the sync itself makes after
    // reading it still asks for another sync.
    ReadingScope scope([this, alive](ModelFeature feature) {
        if (alive && !follows_.testFlag(feature))
            follow(feature);
    });
    sync_(model_);
    if (!alive)
        return; // the sync closed its own view
    for (const auto feature : allModelFeatures)
        if (follows_.testFlag(feature) && !scope.reads().testFlag(feature))
            unfollow(feature);
}

void ModelSync::follow(ModelFeature feature) {
    const auto& object = source(feature);
    const auto slot = metaObject()->method(metaObject()->indexOfSlot("changed()"));
    const auto* meta = object.metaObject();
    // Every signal that is the NOTIFY signal of a property.
    for (int index = 0; index < meta->propertyCount(); ++index) {
        const auto property = meta->property(index);
        if (property.hasNotifySignal())
            connect(&object, property.notifySignal(), this, slot, Qt::UniqueConnection);
    }
    follows_ |= feature;
}

void ModelSync::unfollow(ModelFeature feature) {
    disconnect(&source(feature), nullptr, this, nullptr);
    follows_ &= ~ModelFeatures(feature);
}

const QObject& ModelSync::source(ModelFeature feature) const {
    const auto found =
        std::ranges::find(sources_, feature, &std::pair<ModelFeature, const QObject*>::first);
    Q_ASSERT(found != sources_.end());
    return *found->second;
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
