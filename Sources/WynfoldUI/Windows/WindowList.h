// The Windows page's list column: the apps line, the search field and the windows grouped by
// app, or the empty state when the search leaves none. The list is built lazily: a group's
// header and a window's row are made only once they are scrolled into view (or near it), so a
// desktop with hundreds of windows opens the page at once. Rows and headers are kept per window
// and per app, so a new picture of the desktop only adds, moves and removes what changed.
#pragma once

#include "WynfoldUI/Windows/WindowListLayout.h"
#include "WynfoldUI/Windows/WindowListPlan.h"

#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

class QLineEdit;
class QScrollArea;

namespace wynfold::ui {

class EmptyContentView;
class PlainLabel;
class WindowGroupHeader;
class WindowRow;

class WindowList final : public QWidget {
    Q_OBJECT

public:
    struct Actions {
        std::function<void(std::string)> search;   // every keystroke in the search field
        std::function<void(std::uint32_t)> choose; // a click on a window's row
    };

    WindowList(Actions actions, QWidget* parent = nullptr);

    // Shows the plan; `search` goes into the field unless it already holds it.
    void present(const WindowListPlan& plan, const std::string& search);

    QLineEdit* searchField() const;
    // The rows built so far, in the order they show.
    std::vector<WindowRow*> rows() const;
    std::vector<WindowGroupHeader*> headers() const;
    // The list's items and where they sit, built or not.
    const WindowListLayout& layout() const { return layout_; }
    EmptyContentView* emptyState() const { return empty_; }
    QScrollArea* scrollArea() const { return scroll_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void presentGroups(const std::vector<WindowGroupPlan>& groups);
    // Builds the items in view and near it that have no widget yet.
    void buildVisible();
    // Makes, presents and places the item's widget; false when it has none and `build` is false.
    bool place(const WindowListItem& item, bool build);

    Actions actions_;
    PlainLabel* appsLine_;
    QLineEdit* search_;
    QScrollArea* scroll_;
    QWidget* content_;
    int headerHeight_ = 0;
    int rowHeight_ = 0;
    EmptyContentView* empty_;
    std::map<std::string, WindowGroupHeader*> headers_;
    std::map<std::uint32_t, WindowRow*> rows_;
    std::vector<WindowGroupPlan> shownGroups_;
    WindowListLayout layout_;
};

} // namespace wynfold::ui
