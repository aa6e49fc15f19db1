#include "WynfoldUI/Windows/WindowList.h"

#include "WynfoldUI/Kit/EmptyContentView.h"
#include "WynfoldUI/Kit/Fonts.h"
#include "WynfoldUI/Kit/KeptWidgets.h"
#include "WynfoldUI/Kit/PlainLabel.h"
#include "WynfoldUI/Kit/QtText.h"
#include "WynfoldUI/Kit/ScrollContent.h"
#include "WynfoldUI/Kit/SectionLabel.h"
#include "WynfoldUI/Kit/ThemeFollower.h"
#include "WynfoldUI/Windows/SearchField.h"
#include "WynfoldUI/Windows/WindowGroupHeader.h"
#include "WynfoldUI/Windows/WindowRow.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <set>

namespace wynfold::ui {
namespace {

constexpr int rowSpacing = 5;
constexpr int groupSpacing = 18;

} // namespace

WindowList::WindowList(Actions actions, QWidget* parent)
    : QWidget(parent)
    , actions_(std::move(actions))
    , appsLine_(new PlainLabel(this))
    , scroll_(new QScrollArea(this))
    , items_(new QVBoxLayout())
    , empty_(new EmptyContentView(this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto* heading = new QHBoxLayout();
    heading->addWidget(new SectionLabel("APPS & WINDOWS", this));
    heading->addStretch();
    appsLine_->setFont(systemFont(10));
    useSecondaryText(appsLine_);
    heading->addWidget(appsLine_);
    column->addLayout(heading);

    auto* field = new SearchField(QStringLiteral("Find an app or window"), this);
    search_ = field->edit();
    connect(search_, &QLineEdit::textEdited, this,
            [this](const QString& text) { actions_.search(utf8(text)); });
    column->addWidget(field);

    auto* content = new ScrollContent(scroll_);
    auto* contentColumn = new QVBoxLayout(content);
    contentColumn->setContentsMargins(0, 0, 0, 0);
    items_->setSpacing(rowSpacing);
    contentColumn->addLayout(items_);
    contentColumn->addStretch();
    scroll_->setWidget(content);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    column->addWidget(scroll_, 1);
    column->addWidget(empty_, 1);
}

QLineEdit* WindowList::searchField() const {
    return search_;
}

void WindowList::present(const WindowListPlan& plan, const std::string& search) {
    appsLine_->setText(plan.appsLine);
    if (utf8(search_->text()) != search)
        search_->setText(qt(search));
    scroll_->setVisible(!plan.emptyState);
    empty_->setVisible(plan.emptyState.has_value());
    if (plan.emptyState)
        empty_->present(*plan.emptyState);
    if (plan.groups != shownGroups_)
        presentGroups(plan.groups);
}

void WindowList::presentGroups(const std::vector<WindowGroupPlan>& groups) {
    std::set<std::string> groupIDs;
    std::set<std::uint32_t> windowIDs;
    for (const auto& group : groups) {
        groupIDs.insert(group.id);
        for (const auto& row : group.rows)
            windowIDs.insert(row.id);
    }
    dropMissing(headers_, groupIDs);
    dropMissing(rows_, windowIDs);
    // The layout is laid out again in the new order; the widgets that stay are kept.
    while (auto* item = items_->takeAt(0))
        delete item;

    auto* content = scroll_->widget();
    for (const auto& group : groups) {
        if (items_->count() > 0)
            items_->addSpacing(groupSpacing - rowSpacing);
        auto*& header = headers_[group.id];
        if (!header)
            header = new WindowGroupHeader(content);
        header->present(group);
        items_->addWidget(header);
        for (const auto& plan : group.rows) {
            auto*& row = rows_[plan.id];
            if (!row) {
                row = new WindowRow(content);
                connect(row, &WindowRow::clicked, this,
                        [this, id = plan.id] { actions_.choose(id); });
            }
            row->present(plan);
            items_->addWidget(row);
        }
    }
    shownGroups_ = groups;
}

std::vector<WindowRow*> WindowList::rows() const {
    return widgetsIn<WindowRow>(*items_);
}

std::vector<WindowGroupHeader*> WindowList::headers() const {
    return widgetsIn<WindowGroupHeader>(*items_);
}

} // namespace wynfold::ui
