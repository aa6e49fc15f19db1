/*
 * Keeps the last answers to the model's workspace questions and announces a change only when one
 * differs. Change signals of five feature objects lead to `askAgain`, which asks everything anew
 * and compares. The guide's preview is not compared; a flag set by its inputs stands in for it.
 */
#include "Wynfold/Model/WorkspaceQuestions.h"

#include "Wynfold/Model/ReadingScope.h"
#include "Wynfold/Model/WynfoldModel.h"

#include <QMetaMethod>

namespace wynfold {
namespace {

// Walks the properties, inherited ones included, so a new property with a notify signal is
// followed without a change here. The unique connection keeps a signal shared by two properties
// from calling the slot twice.
void connectChangeSignals(const QObject& source, QObject* receiver, const QMetaMethod& slot) {
    const auto* meta = source.metaObject();
    for (int index = 0; index < meta->propertyCount(); ++index) {
        const auto property = meta->property(index);
        if (property.hasNotifySignal())
            QObject::connect(&source, property.notifySignal(), receiver, slot,
                             Qt::UniqueConnection);
    }
}

} // namespace

WorkspaceQuestions::WorkspaceQuestions(const WynfoldModel& model, QObject* parent)
    : QObject(parent)
    , model_(model) {
    // Connected first, so that the answers asked on the same signal see the flag.
    connect(&model.guide(), &GuideState::onboardingCaptureChanged, this,
            &WorkspaceQuestions::previewInputChanged);
    connect(&model.library(), &SetupLibrary::setupNameChanged, this,
            &WorkspaceQuestions::previewInputChanged);
    connect(&model.picture(), &DesktopPicture::displaysChanged, this,
            &WorkspaceQuestions::previewInputChanged);

    // Looked up by text: the string must match the slot's name and parameters, or no valid method
    // is found.
    const auto slot = metaObject()->method(metaObject()->indexOfSlot("askAgain()"));
    // A question that reads an object not listed here would not be asked again when that object
    // changes.
    const QObject* features[] = {&model.picture(), &model.status(), &model.library(),
                                 &model.restoreState(), &model.guide()};
    for (const auto* feature : features)
        connectChangeSignals(*feature, this, slot);
    answers_ = ask();
    hadCapture_ = model.guide().onboardingCapture().has_value();
}

WorkspaceAnswers WorkspaceQuestions::ask() const {
    // Asked again after a change, maybe inside a view's sync: the model's own reading.
    const ReadingScope::Unrecorded unrecorded;
    WorkspaceAnswers answers{.canShowSettings = model_.canShowSettings(),
                             .isWorkspaceBusyForUpdate = model_.isWorkspaceBusyForUpdate(),
                             .currentSetupHasChanges = model_.library().currentSetupHasChanges(),
                             .canSaveSetup = model_.library().canSaveSetup(),
                             .canUpdateSetupFromMenu = model_.library().canUpdateSetupFromMenu(),
                             .canRestoreFromHome = model_.restorer().canRestoreFromHome(),
                             .canSaveOnboarding = model_.guide().canSaveOnboarding()};
    // Stays null when no setup is stored or its id is no longer in the library.
    if (const auto& id = model_.guide().onboarding().savedSetupID()) {
        const auto& setups = model_.library().setups();
        if (const auto index = setups.indexOf(*id))
            answers.onboardingSetup = setups.shared(*index);
    }
    return answers;
}

void WorkspaceQuestions::previewInputChanged() {
    const ReadingScope::Unrecorded unrecorded;
    const bool hasCapture = model_.guide().onboardingCapture().has_value();
    // The old state counts too: when a capture goes, the preview changes once more; a later name
    // change without a capture sets nothing.
    if (hasCapture || hadCapture_)
        previewChanged_ = true;
    hadCapture_ = hasCapture;
}

void WorkspaceQuestions::askAgain() {
    auto answers = ask();
    if (answers == answers_ && !previewChanged_)
        return;
    answers_ = std::move(answers);
    // Cleared before the emit, so a listener that sets off another `askAgain` does not announce
    // the same preview twice.
    previewChanged_ = false;
    Q_EMIT changed();
}

} // namespace wynfold
