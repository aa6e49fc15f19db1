// The Windows page's list column: the apps line, the search field and the windows grouped by
// app, with the empty state below them when the search leaves none. The windows are an item model
// shown in a list view, so a desktop with hundreds of windows opens the page at once: only what
// scrolls into view is painted.
#pragma once

#include "WynfoldUI/Kit/AppIconSource.h"
#include "WynfoldUI/Windows/WindowListPlan.h"

#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>

class QLineEdit;

namespace wynfold::ui {

class EmptyContentView;
class PlainLabel;
class WindowListModel;
class WindowListView;

class WindowList final : public QWidget {
    Q_OBJECT

public:
    struct Actions {
        std::function<void(std::string)> search;   // every keystroke in the search field
        std::function<void(std::uint32_t)> choose; // a click on a window's row
    };

    // `icons` is the shared icon cache unless given.
    WindowList(Actions actions, QWidget* parent = nullptr, AppIconSource icons = {});

    // Shows the plan; `search` goes into the field unless it already holds it.
    void present(const WindowListPlan& plan, const std::string& search);

    const WindowListModel& model() const { return *model_; }
    WindowListView& view() const { return *view_; }

private:
    Actions actions_;
    PlainLabel* appsLine_;
    QLineEdit* search_;
    WindowListModel* model_;
    WindowListView* view_;
    EmptyContentView* empty_;
};

} // namespace wynfold::ui
