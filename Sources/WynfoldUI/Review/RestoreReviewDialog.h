// The restore review: the window-modal dialog in which the user settles what a running restore
// could not decide alone (screens, windows, browser profiles, windows left out). It follows the
// model's `restoreReview` session: a request with a new id or revision replaces its content and
// starts its working answer from the request's initial choices. It answers only by ending that
// session; Escape and the window's close button act as its cancel button.
#pragma once

#include "Wynfold/Model/WynfoldModelForward.h"
#include "WynfoldCore/Restore/RestoreChoices.h"
#include "WynfoldCore/Restore/RestoreReviewRequest.h"
#include "WynfoldUI/Parts/Sheets.h"
#include "WynfoldUI/Review/ReviewSheetPlan.h"

#include <optional>
#include <vector>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace wynfold::ui {

class Button;
class ModelSync;
class PlainLabel;
class ReviewPicker;
class ScreenIdentification;
class WindowChoiceRow;

class RestoreReviewDialog final : public Sheet {
    Q_OBJECT

public:
    static constexpr int width = 580;

    RestoreReviewDialog(QWidget* window, WynfoldModel& model);
    ~RestoreReviewDialog() override;

    // Escape: the cancel button.
    void reject() override;
    // Applies a pending model change now.
    void flush();

    const RestoreChoices& choices() const { return choices_; }
    const ReviewSheetPlan& plan() const { return plan_; }
    std::vector<ReviewPicker*> screenPickers() const;
    std::vector<WindowChoiceRow*> windowRows() const;

protected:
    // The window manager's close button: the cancel button.
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct Sections;

    void sync(const WynfoldModel& model);
    void showRequest(const RestoreReviewRequest& request);
    void apply();
    // The open session asked to check again and waits for the restore's next request.
    bool isChecking() const;
    void edit(const std::function<void(RestoreChoices&)>& change);
    void cancelRestore();
    void checkAgain();
    void pressPrimary();

    WynfoldModel& model_;
    std::optional<RestoreReviewRequest> request_;
    RestoreChoices choices_;
    ReviewSheetPlan plan_;
    ScreenIdentification* identification_;
    PlainLabel* title_;
    PlainLabel* subtitle_;
    QScrollArea* scroll_;
    std::unique_ptr<Sections> sections_;
    PlainLabel* leftOut_;
    Button* cancel_;
    Button* checkAgain_;
    Button* primary_;
    ModelSync* binding_ = nullptr;
};

} // namespace wynfold::ui
