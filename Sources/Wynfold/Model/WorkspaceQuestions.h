// The model's questions about the workspace that the views ask (`canShowSettings`,
// `canSaveSetup`, `canUpdateSetupFromMenu`, `canRestoreFromHome`, `currentSetupHasChanges`,
// `isWorkspaceBusyForUpdate`, and the guide's `canSaveOnboarding`, `onboardingPreview` and
// `onboardingSetup`), watched for their answers: after a change of any feature they read, they
// are answered again, and `changed` tells only when an answer differs. A view that asks them
// listens here, so it cannot miss an input a question gained.
#pragma once

#include "WynfoldCore/Setups/SavedSetup.h"

#include <QObject>
#include <memory>

namespace wynfold {

class WynfoldModel;

// The answers, as compared from one change to the next.
struct WorkspaceAnswers {
    bool canShowSettings = false;
    bool isWorkspaceBusyForUpdate = false;
    bool currentSetupHasChanges = false;
    bool canSaveSetup = false;
    bool canUpdateSetupFromMenu = false;
    bool canRestoreFromHome = false;
    bool canSaveOnboarding = false;
    // The guide's stored setup as the library's shared entry: a setup that is edited is a new
    // entry, so comparing the entries compares the setups without reading them. Held, so that
    // a new entry never takes the address of one that went.
    std::shared_ptr<const SavedSetup> onboardingSetup;

    bool operator==(const WorkspaceAnswers&) const = default;
};

class WorkspaceQuestions final : public QObject {
    Q_OBJECT
    Q_PROPERTY(wynfold::WorkspaceAnswers answers READ answers NOTIFY changed)

public:
    // Asks `model`'s questions now and after every change of the features they read.
    explicit WorkspaceQuestions(const WynfoldModel& model, QObject* parent = nullptr);

    const WorkspaceAnswers& answers() const { return answers_; }

Q_SIGNALS:
    // An answer differs from the one before, or the guide's preview is another.
    void changed();

private Q_SLOTS:
    void askAgain();

private:
    // The preview is a new setup built on every call: rather than building and comparing
    // one after every change, a change of what it is built from counts as a new preview
    // while the guide holds windows to save.
    void previewInputChanged();
    WorkspaceAnswers ask() const;

    const WynfoldModel& model_;
    WorkspaceAnswers answers_;
    bool previewChanged_ = false;
    bool hadCapture_ = false; // the guide held windows to save at the last change
};

} // namespace wynfold
