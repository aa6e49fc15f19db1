// The "Software updates" panel of the General settings: the installed version, the check
// button, the running step with its progress, the release notes of a found update, the buttons
// that accept or put it off, the last check and the automatic-check switch. It only shows
// `updatePanelPlan` and calls the wrapper's operations.
#pragma once

#include "Wynfold/Model/WynfoldModelForward.h"
#include "WynfoldCore/Settings/BuildInfo.h"

#include <QWidget>
#include <functional>

class QProgressBar;

namespace wynfold {
class AppUpdates;
} // namespace wynfold

namespace wynfold::ui {

class Card;
class DisclosureGroup;
class PlainLabel;
class Button;
class Switch;
class SymbolLabel;

class AppUpdateView final : public QWidget {
    Q_OBJECT

public:
    // `workspaceBusy` is asked at every sync.
    AppUpdateView(AppUpdates& updates, std::function<bool()> workspaceBusy, const BuildInfo& build,
                  QWidget* parent = nullptr);

    void sync();

    PlainLabel& messageLine() const { return *messageLine_; }
    QProgressBar& progressBar() const { return *progressBar_; }
    DisclosureGroup& releaseNotes() const { return *notesGroup_; }

private:
    void openDownloadPage();

    AppUpdates& updates_;
    std::function<bool()> workspaceBusy_;
    Button* checkButton_;
    SymbolLabel* statusLabel_;
    PlainLabel* statusNote_;
    QWidget* progress_;
    PlainLabel* progressLabel_;
    Button* cancelButton_;
    QProgressBar* progressBar_;
    PlainLabel* messageLine_;
    DisclosureGroup* notesGroup_;
    PlainLabel* notesText_;
    QWidget* decisions_;
    Button* downloadPage_;
    Button* acceptButton_;
    Button* declineButton_;
    PlainLabel* busyNote_;
    PlainLabel* lastChecked_;
    QWidget* automatic_; // the rule and the automatic-check switch
    Switch* switch_;
};

// The panel in a settings card, kept in step with the model.
Card* appUpdateCard(WynfoldModel& model, QWidget* parent);

} // namespace wynfold::ui
