// The banner of the last restore: an icon that says whether it was complete, the restore's title
// as a link to its details, a link per result category and a close button. It shows itself
// while the model holds a result and nothing runs; a page places it where it belongs.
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
    explicit RestoreResultBanner(WynfoldModel& model, QWidget* parent = nullptr);

    // The result the banner shows, or none while it is hidden.
    const std::optional<RestoreResult>& result() const { return result_; }
    QAbstractButton& title() const { return *title_; }
    RestoreResultLinks& links() const { return *links_; }
    Button& close() const { return *close_; }

private:
    void sync(const WynfoldModel& model);
    void showIcon();

    WynfoldModel& model_;
    std::optional<RestoreResult> result_;
    QLabel* icon_;
    QAbstractButton* title_;
    RestoreResultLinks* links_;
    Button* close_;
};

} // namespace wynfold::ui
