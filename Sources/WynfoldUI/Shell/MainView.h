// The main window's content once the setup guide is done: the sidebar, a one-pixel divider and
// the main column with the header, the page chosen in the model and the status footer.
#pragma once

#include "Wynfold/Model/WynfoldModelForward.h"
#include "WynfoldUI/Shell/WindowPlan.h"

#include <QWidget>
#include <map>

class QStackedWidget;

namespace wynfold::ui {

class AppearanceController;
class CommandActions;
class PageHeader;
class Sidebar;
class StatusFooter;

class MainView final : public QWidget {
    Q_OBJECT

public:
    MainView(WynfoldModel& model, CommandActions& commands, AppearanceController& appearance,
             QWidget* parent = nullptr);

    // Shows `state`, read once by the window for all its parts.
    void sync(const ShellState& state);
    // The focus goes onto the page shown, as when it has just been chosen.
    void focusPage();

    Sidebar& sidebar() const { return *sidebar_; }
    PageHeader& header() const { return *header_; }
    StatusFooter& footer() const { return *footer_; }
    Page currentPage() const { return page_; }
    QWidget* pageWidget(Page page) const { return pages_.at(page); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void choose(AppSection section);

    WynfoldModel& model_;
    Sidebar* sidebar_;
    PageHeader* header_;
    QStackedWidget* stack_;
    StatusFooter* footer_;
    std::map<Page, QWidget*> pages_;
    Page page_ = Page::home;
};

} // namespace wynfold::ui
