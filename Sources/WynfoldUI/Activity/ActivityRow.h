// One entry of the activity log: its status symbol, its title with the time of day, and below
// them the detail, or for a restore the links into its details (the title opens them too).
#pragma once

#include "WynfoldUI/Activity/ActivityPlan.h"

#include <QWidget>
#include <functional>

class QAbstractButton;
class QLabel;
class QToolButton;

namespace wynfold::ui {

class PlainLabel;
class RestoreResultLinks;

class ActivityRow final : public QWidget {
    Q_OBJECT

public:
    // Opens the entry's restore details, filtered to a category or with every window.
    using OpenDetails = std::function<void(std::optional<RestoreResultCategory>)>;

    ActivityRow(OpenDetails open, QWidget* parent = nullptr);

    void present(const ActivityRowPlan& plan);
    const ActivityRowPlan& plan() const { return plan_; }

    // The title as a button, for a restore's entry; else absent.
    QToolButton* titleButton() const;
    // The links into the restore's details, as the restore result banner shows them.
    RestoreResultLinks& resultLinks() const { return *links_; }
    std::vector<QAbstractButton*> links() const;

private:
    void drawSymbol();

    OpenDetails open_;
    ActivityRowPlan plan_;
    bool presented_ = false;
    QLabel* symbol_;
    PlainLabel* title_;
    QToolButton* titleButton_;
    PlainLabel* time_;
    PlainLabel* detail_;
    RestoreResultLinks* links_;
};

} // namespace wynfold::ui
