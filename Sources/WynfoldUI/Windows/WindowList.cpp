#include "WynfoldUI/Windows/WindowList.h"

#include "WynfoldUI/Kit/EmptyContentView.h"
#include "WynfoldUI/Kit/Fonts.h"
#include "WynfoldUI/Kit/KeptWidgets.h"
#include "WynfoldUI/Kit/PlainLabel.h"
#include "WynfoldUI/Kit/QtText.h"
#include "WynfoldUI/Kit/SectionLabel.h"
#include "WynfoldUI/Kit/ThemeFollower.h"
#include "WynfoldUI/Windows/SearchField.h"
#include "WynfoldUI/Windows/WindowGroupHeader.h"
#include "WynfoldUI/Windows/WindowRow.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <set>

namespace wynfold::ui {
namespace {

// How far beyond the visible part the list builds ahead, so that a scroll by a wheel step
// shows rows that are ready.
constexpr int buildAhead = 200;

} // namespace

WindowList::WindowList(Actions actions, QWidget* parent)
    : QWidget(parent)
    , actions_(std::move(actions))
    , appsLine_(new PlainLabel(this))
    , scroll_(new QScrollArea(this))
    , content_(new QWidget(scroll_))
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

    // Every header and every row has the same height as any other: one of each, never shown,
    // tells them.
    headerHeight_ = WindowGroupHeader().sizeHint().height();
    rowHeight_ = WindowRow().sizeHint().height();

    // The content has no layout: it is as tall as the whole list, and its items are placed
    // where the list's layout puts them.
    content_->setFixedHeight(0);
    content_->installEventFilter(this);
    scroll_->setWidget(content_);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->viewport()->setAutoFillBackground(false);
    scroll_->viewport()->installEventFilter(this);
    content_->setAutoFillBackground(false);
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &WindowList::buildVisible);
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
    shownGroups_ = groups;
    layout_ = WindowListLayout::make(shownGroups_, headerHeight_, rowHeight_);
    content_->setFixedHeight(layout_.height);
    // The widgets that stay are shown anew and moved to their new places.
    for (const auto& item : layout_.items)
        place(item, false);
    buildVisible();
}

void WindowList::buildVisible() {
    const int top = scroll_->verticalScrollBar()->value();
    const int bottom = top + scroll_->viewport()->height();
    const auto [first, last] = layout_.itemsWithin(top - buildAhead, bottom + buildAhead);
    for (auto index = first; index < last; ++index)
        place(layout_.items[index], true);
}

bool WindowList::place(const WindowListItem& item, bool build) {
    const auto& group = shownGroups_[item.group];
    QWidget* widget = nullptr;
    if (item.kind == WindowListItem::Kind::header) {
        auto found = headers_.find(group.id);
        if (found == headers_.end()) {
            if (!build)
                return false;
            found = headers_.emplace(group.id, new WindowGroupHeader(content_)).first;
        }
        found->second->present(group);
        widget = found->second;
    } else {
        const auto& plan = group.rows[item.row];
        auto found = rows_.find(plan.id);
        if (found == rows_.end()) {
            if (!build)
                return false;
            auto* row = new WindowRow(content_);
            connect(row, &WindowRow::clicked, this, [this, id = plan.id] { actions_.choose(id); });
            found = rows_.emplace(plan.id, row).first;
        }
        found->second->present(plan);
        widget = found->second;
    }
    widget->setGeometry(0, item.top, content_->width(), item.height);
    widget->show();
    return true;
}

bool WindowList::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) {
        if (watched == content_)
            for (const auto& item : layout_.items)
                place(item, false);
        buildVisible();
    }
    return QWidget::eventFilter(watched, event);
}

std::vector<WindowRow*> WindowList::rows() const {
    std::vector<WindowRow*> built;
    for (const auto& item : layout_.items)
        if (item.kind == WindowListItem::Kind::row)
            if (const auto row = rows_.find(shownGroups_[item.group].rows[item.row].id);
                row != rows_.end())
                built.push_back(row->second);
    return built;
}

std::vector<WindowGroupHeader*> WindowList::headers() const {
    std::vector<WindowGroupHeader*> built;
    for (const auto& item : layout_.items)
        if (item.kind == WindowListItem::Kind::header)
            if (const auto header = headers_.find(shownGroups_[item.group].id);
                header != headers_.end())
                built.push_back(header->second);
    return built;
}

} // namespace wynfold::ui
