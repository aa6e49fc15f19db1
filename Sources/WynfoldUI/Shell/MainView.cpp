#include "WynfoldUI/Shell/MainView.h"

#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldUI/Activity/ActivityPage.h"
#include "WynfoldUI/Home/WynfoldHomeView.h"
#include "WynfoldUI/Kit/Button.h"
#include "WynfoldUI/Kit/Hairline.h"
#include "WynfoldUI/Kit/ReadingOrder.h"
#include "WynfoldUI/Kit/SavedAppIconCache.h"
#include "WynfoldUI/Kit/WynfoldTheme.h"
#include "WynfoldUI/Results/RestoreDetailsPage.h"
#include "WynfoldUI/Settings/SettingsPage.h"
#include "WynfoldUI/Setups/SetupsView.h"
#include "WynfoldUI/Shell/CommandActions.h"
#include "WynfoldUI/Shell/PageHeader.h"
#include "WynfoldUI/Shell/ShellState.h"
#include "WynfoldUI/Shell/Sidebar.h"
#include "WynfoldUI/Shell/StatusFooter.h"
#include "WynfoldUI/Windows/WindowsPage.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLocale>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace wynfold::ui {

MainView::MainView(WynfoldModel& model, CommandActions& commands, AppearanceController& appearance,
                   QWidget* parent)
    : QWidget(parent)
    , model_(model)
    , sidebar_(new Sidebar([this](AppSection section) { choose(section); },
                           [&model] { model.navigation().setSelectedSection(AppSection::setups); },
                           this))
    , header_(new PageHeader(this))
    , stack_(new QStackedWidget(this))
    , footer_(new StatusFooter(model, commands, this)) {
    setMinimumSize(1000, 700);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(sidebar_);
    row->addWidget(new Hairline(this, Qt::Vertical));
    // The main column takes all the width beside the sidebar; a page that keeps its content
    // narrower lays it out itself.
    auto* column = new QVBoxLayout();
    constexpr int margin = 28;
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(22);
    column->addWidget(header_);
    column->addWidget(stack_, 1);
    column->addWidget(footer_);
    row->addLayout(column, 1);

    pages_[Page::setups] =
        new SetupsView(model, SavedDateFormat(QLocale::system().name().toStdString()), stack_);
    // A problem report carries the restore's counts only (the page strips names and titles).
    pages_[Page::restoreDetails] = new RestoreDetailsPage(
        model, savedAppIcons(),
        [&model](const RestoreResult& result) { model.feedback().show(result); }, stack_);
    pages_[Page::settings] = new SettingsPage(model, appearance, stack_);
    pages_[Page::windows] = new WindowsPage(model, stack_);
    pages_[Page::activity] =
        new ActivityPage(model, TimeOfDayFormat(QLocale::system().name().toStdString()), stack_);
    pages_[Page::home] = new WynfoldHomeView(model, stack_);
    for (const auto& [page, widget] : pages_)
        stack_->addWidget(widget);

    connect(header_->refresh(), &QAbstractButton::clicked, commands.action(Command::refreshWindows),
            &QAction::trigger);
}

void MainView::sync(const ShellState& state) {
    sidebar_->present(sidebarPlan(state));
    header_->present(headerPlan(state));
    const auto shown = page_;
    page_ = page(state);
    // The focus goes where the user now is: onto the page just shown, unless it is on the sidebar
    // row that chose it (or in another window).
    auto* focus = window()->focusWidget();
    const bool focusStays = focus && (sidebar_->isAncestorOf(focus) || !isAncestorOf(focus));
    stack_->setCurrentWidget(pages_.at(page_));
    if (page_ != shown && !focusStays)
        focusPage();
    footer_->sync(state);
}

void MainView::focusPage() {
    // A page lays out what it just made before it knows its first control.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    focusFirstStop(*pages_.at(page_));
}

void MainView::choose(AppSection section) {
    if (section == AppSection::settings && !model_.canShowSettings())
        return;
    model_.navigation().setSelectedSection(section);
}

void MainView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), WynfoldTheme::of(palette()).background);
}

} // namespace wynfold::ui
