#include "WynfoldUI/Binding/ModelSync.h"

#include "Wynfold/Model/WorkspaceQuestions.h"
#include "Wynfold/Model/WynfoldModel.h"

#include <QEvent>
#include <QMetaMethod>
#include <QTimer>
#include <QWidget>
#include <utility>

namespace wynfold::ui {
namespace {

// Connects every signal of `source` that is the NOTIFY signal of a property.
void connectChangeSignals(const QObject* source, QObject* receiver, const QMetaMethod& slot) {
    const auto* meta = source->metaObject();
    for (int index = 0; index < meta->propertyCount(); ++index) {
        const auto property = meta->property(index);
        if (property.hasNotifySignal())
            QObject::connect(source, property.notifySignal(), receiver, slot);
    }
}

} // namespace

ModelSync::ModelSync(WynfoldModel& model, QObject* view, ModelFeatures reads,
                     std::function<void()> sync, Pace pace)
    : QObject(view)
    , sync_(std::move(sync)) {
    if (pace == Pace::whileShown) {
        page_ = qobject_cast<QWidget*>(view);
        Q_ASSERT(page_);
        page_->installEventFilter(this);
    }
    const auto slot = metaObject()->method(metaObject()->indexOfSlot("changed()"));
    const std::pair<ModelFeature, const QObject*> features[] = {
        {ModelFeature::preferences, &model.preferences()},
        {ModelFeature::moveTest, &model.moveTest()},
        {ModelFeature::picture, &model.picture()},
        {ModelFeature::status, &model.status()},
        {ModelFeature::library, &model.library()},
        {ModelFeature::restore, &model.restoreState()},
        {ModelFeature::navigation, &model.navigation()},
        {ModelFeature::feedback, &model.feedback()},
        {ModelFeature::guide, &model.guide()},
        {ModelFeature::appUpdates, &model.appUpdates()},
        {ModelFeature::restoreOverlay, &model.restoreOverlay()},
        {ModelFeature::workspaceQuestions, &model.questions()},
    };
    for (const auto& [feature, source] : features)
        if (reads.testFlag(feature))
            connectChangeSignals(source, this, slot);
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
    sync_();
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
