// The view of the activity log. A click on a restore's title button ("› <title>") opens that
// restore's details, a click on one of its links opens them filtered to that link's category; the
// rest of the row is text. The links are buttons of their own, named for screen readers: Tab goes
// from a restore to each of its links and on to the next restore (Shift+Tab back), the arrow keys
// from restore to restore, and Enter or Space opens what has the focus. The list takes the focus
// only while a row can be opened, and shows a pointing hand where a click does something.
#pragma once

#include "WynfoldCore/Foundation/UUID.h"
#include "WynfoldCore/Results/RestoreResult.h"
#include "WynfoldUI/Activity/ActivityListDelegate.h"
#include "WynfoldUI/Kit/RowListView.h"

#include <functional>
#include <optional>
#include <vector>

class QAbstractButton;

namespace wynfold::ui {

class ActivityListView final : public RowListView {
    Q_OBJECT

public:
    // Opens the entry's restore details, filtered to a category or with every window.
    using OpenDetails = std::function<void(const UUID&, std::optional<RestoreResultCategory>)>;

    explicit ActivityListView(OpenDetails open, QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    QModelIndex indexAt(const QPoint& point) const override;

    const ActivityListDelegate& delegate() const { return *delegate_; }

protected:
    bool isStop(const QModelIndex& index) const override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // A link that has the focus: its row and its place among the row's links.
    struct FocusedLink {
        QModelIndex row;
        int place = 0;
    };

    ActivityRowSpot spotAt(const QModelIndex& index, const QPoint& point) const;
    void pointAt(const QPoint& point);
    void open(const QModelIndex& index, std::optional<RestoreResultCategory> category);
    void followRows();
    // Gives every row with result links its links widget, and takes it from rows without.
    void showLinks();
    std::vector<QAbstractButton*> linksOf(const QModelIndex& index) const;
    std::optional<FocusedLink> focusedLink() const;
    void focusLink(const QModelIndex& index, int place, Qt::FocusReason reason);

    OpenDetails open_;
    ActivityListDelegate* delegate_;
    QPersistentModelIndex hovered_;
    ActivityRowSpot hoveredSpot_;
    QPersistentModelIndex pressed_;
    ActivityRowSpot pressedSpot_;
    int laidOutWidth_ = -1;
};

} // namespace wynfold::ui
