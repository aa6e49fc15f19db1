// The Windows page's list column: the apps line, the search field and the windows grouped by
// app, or the empty state when the search leaves none. Rows and headers are kept per window and
// per app, so a new picture of the desktop only adds, moves and removes what changed.
#pragma once

#include "WynfoldUI/Windows/WindowListPlan.h"

#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

class QLineEdit;
class QScrollArea;
class QVBoxLayout;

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
    // The rows in the order they show.
    std::vector<WindowRow*> rows() const;
    std::vector<WindowGroupHeader*> headers() const;
    EmptyContentView* emptyState() const { return empty_; }
    QScrollArea* scrollArea() const { return scroll_; }

private:
    void presentGroups(const std::vector<WindowGroupPlan>& groups);

    Actions actions_;
    PlainLabel* appsLine_;
    QLineEdit* search_;
    QScrollArea* scroll_;
    QVBoxLayout* items_;
    EmptyContentView* empty_;
    std::map<std::string, WindowGroupHeader*> headers_;
    std::map<std::uint32_t, WindowRow*> rows_;
    std::vector<WindowGroupPlan> shownGroups_;
};

} // namespace wynfold::ui
