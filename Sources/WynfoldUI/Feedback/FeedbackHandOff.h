// Hands the feedback draft to the desktop: its mail link to the default mail app, or the whole
// mail as text to the clipboard.
#pragma once

#include "Wynfold/Model/WynfoldModelForward.h"

namespace wynfold::ui {

void openFeedbackDraft(WynfoldModel& model);
void copyFeedbackDraft(WynfoldModel& model);

} // namespace wynfold::ui
