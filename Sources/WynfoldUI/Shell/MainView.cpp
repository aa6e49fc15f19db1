#include "WynfoldUI/Shell/MainView.h"

#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldUI/Home/WynfoldHomeView.h"
#include "WynfoldUI/Kit/AppearancePicker.h"
#include "WynfoldUI/Kit/SectionLabel.h"
#include "WynfoldUI/Kit/WynfoldTheme.h"
#include "WynfoldUI/Shell/PageHeader.h"
#include "WynfoldUI/Shell/PlaceholderPage.h"
#include "WynfoldUI/Shell/ShellActions.h"
#include "WynfoldUI/Shell/ShellState.h"
#include "WynfoldUI/Shell/Sidebar.h"
#include "WynfoldUI/Shell/StatusFooter.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace wynfold::ui {
namespace {

// The one-pixel line between the sidebar and the main column.
class Divider final : public QWidget {
public:
    explicit Divider(QWidget* parent)
        : QWidget(parent) {
        setFixedWidth(1);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), WynfoldTheme::of(palette()).line);
    }
};

QWidget* settingsPage(AppearanceController& appearance, QWidget* parent) {
    auto* page = new PlaceholderPage("More settings come with a later version of Wynfold.", parent);
    page->content()->insertWidget(0, new SectionLabel("APPEARANCE", page));
    page->content()->insertWidget(1, new AppearancePicker(appearance, page), 0, Qt::AlignLeft);
    page->content()->insertSpacing(2, 8);
    return page;
}

} // namespace

MainView::MainView(WynfoldModel& model, ShellActions& actions, AppearanceController& appearance,
                   QWidget* parent)
    : QWidget(parent)
    , model_(model)
    , sidebar_(new Sidebar([this](const std::string& section) { choose(section); }, this))
    , header_(new PageHeader(this))
    , stack_(new QStackedWidget(this))
    , footer_(new StatusFooter(model, actions, this)) {
    setMinimumSize(1000, 700);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(sidebar_);
    row->addWidget(new Divider(this));
    auto* column = new QVBoxLayout();
    column->setContentsMargins(28, 28, 28, 28);
    column->setSpacing(22);
    column->addWidget(header_);
    column->addWidget(stack_, 1);
    column->addWidget(footer_);
    row->addLayout(column, 1);

    const std::pair<Page, const char*> placeholders[] = {
        {Page::windows, "The open windows by app, and a test move of one window to another "
                        "Desktop, come here with a later version of Wynfold."},
        {Page::setups, "Your saved setups, with restore, update, rename and delete, come here "
                       "with a later version of Wynfold."},
        {Page::activity, "What happened while Wynfold runs comes here with a later version."},
        {Page::restoreDetails, "The details of a restore, window by window, come here with a "
                               "later version of Wynfold."}};
    for (const auto& [page, line] : placeholders)
        pages_[page] = new PlaceholderPage(line, stack_);
    pages_[Page::settings] = settingsPage(appearance, stack_);
    pages_[Page::home] = new WynfoldHomeView(model, stack_);
    for (const auto& [page, widget] : pages_)
        stack_->addWidget(widget);

    connect(header_->refresh(), &QToolButton::clicked, this,
            [&actions] { actions.refreshWindows(); });
}

void MainView::sync() {
    const auto state = readShellState(model_);
    sidebar_->present(sidebarPlan(state));
    header_->present(headerPlan(state));
    page_ = page(state);
    stack_->setCurrentWidget(pages_.at(page_));
    footer_->sync();
}

void MainView::choose(const std::string& section) {
    if (section.empty()) {
        model_.setSelectedSection("Setups");
        return;
    }
    if (section == "Settings" && !model_.canShowSettings())
        return;
    model_.setSelectedSection(section);
}

void MainView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), WynfoldTheme::of(palette()).background);
}

} // namespace wynfold::ui
