// The full report of one restore: a way back to the activity list, "Report this problem", the
// restore's title and size, a filter by result category, the preparation error, one card per
// app and the Desktop section. The filter is the page's own and starts at the request's
// category; a new request makes a new page.
#pragma once

#include "Wynfold/Model/WynfoldModelForward.h"
#include "WynfoldCore/Results/RestoreDetailsRequest.h"
#include "WynfoldCore/Text/LocalizedStandardOrder.h"
#include "WynfoldUI/Kit/AppIconSource.h"

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QVBoxLayout;

namespace wynfold::ui {

class Button;
class RestoreAppResultCard;

class RestoreDetailsView final : public QWidget {
    Q_OBJECT

public:
    // Opens the feedback form for a problem with a restore; it is handed the restore's counts
    // and Desktop clean-up only. Without it the report button stays disabled.
    using ReportProblem = std::function<void(const RestoreResult&)>;

    RestoreDetailsView(WynfoldModel& model, RestoreDetailsRequest request, AppIconSource icons,
                       ReportProblem reportProblem, QWidget* parent = nullptr);

    const RestoreDetailsRequest& request() const { return request_; }
    std::optional<RestoreResultCategory> category() const { return category_; }
    void setCategory(std::optional<RestoreResultCategory> category);

    Button& back() const { return *back_; }
    QComboBox& filter() const { return *filter_; }
    const std::vector<RestoreAppResultCard*>& cards() const { return cards_; }
    // Absent while the filter hides it or the restore changed no Desktop.
    QWidget* desktopSection() const { return desktopSection_; }

private:
    void sync(const WynfoldModel& model);
    void showBody();

    WynfoldModel& model_;
    RestoreDetailsRequest request_;
    AppIconSource icons_;
    ReportProblem reportProblem_;
    LocalizedStandardOrder nameOrder_;
    std::optional<RestoreResultCategory> category_;
    Button* back_;
    Button* report_;
    QComboBox* filter_;
    QVBoxLayout* body_;
    std::vector<RestoreAppResultCard*> cards_;
    QWidget* desktopSection_ = nullptr;
};

} // namespace wynfold::ui
