// The banner of the last restore: an icon that says whether it was complete, the restore's title
// as a link to its details, a link per result category and a close button. It shows itself
// while the model holds a result and its page does not give the place to something running.
#pragma once

#include "Wynfold/Model/WynfoldModelForward.h"
#include "WynfoldCore/Results/RestoreResult.h"

#include <QWidget>
#include <optional>

class QAbstractButton;
class QLabel;

namespace wynfold::ui {

class Button;
class RestoreResultLinks;

class RestoreResultBanner final : public QWidget {
    Q_OBJECT

public:
    // What makes the banner step aside: Home hides it while any operation runs, a test move
    // included; the Setups page only while its progress banner stands in its place.
    enum class HiddenWhile { busy, restoreProgress };

    RestoreResultBanner(WynfoldModel& model, HiddenWhile hiddenWhile, QWidget* parent = nullptr);

    // The result the banner shows, or none while it is hidden.
    const std::optional<RestoreResult>& result() const { return result_; }
    QAbstractButton& title() const { return *title_; }
    RestoreResultLinks& links() const { return *links_; }
    Button& close() const { return *close_; }

private:
    void sync(const WynfoldModel& model);
    void showIcon();

    WynfoldModel& model_;
    HiddenWhile hiddenWhile_;
    std::optional<RestoreResult> result_;
    QLabel* icon_;
    QAbstractButton* title_;
    RestoreResultLinks* links_;
    Button* close_;
};

} // namespace wynfold::ui
