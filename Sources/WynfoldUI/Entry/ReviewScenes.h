// The restore review's pictures for the screenshot program: the review dialog over the main
// window with every section filled from the demo desktop, and one screen label.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace wynfold {
class WynfoldModel;
}

namespace wynfold::ui {

class MainWindow;

// Saves "review-sheet<suffix>" and "screen-label<suffix>" through `save`; false when one failed.
bool saveReviewScenes(WynfoldModel& model, MainWindow& window, const QString& suffix,
                      const std::function<bool(QWidget&, const QString&)>& save);

} // namespace wynfold::ui
