// Hands the feedback draft to the desktop: its mail link to the default mail app, or the whole
// mail as text to the clipboard.
#pragma once

#include "Wynfold/Model/WynfoldModelForward.h"

class QObject;

namespace wynfold::ui {

// The mail app's answer comes later; it is dropped once `asker` is gone.
void openFeedbackDraft(WynfoldModel& model, QObject* asker);
void copyFeedbackDraft(WynfoldModel& model);

} // namespace wynfold::ui
