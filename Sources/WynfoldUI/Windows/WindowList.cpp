/*
 * Builds the list column and keeps it in step with the plan given to present. User input leaves
 * through the two actions, a typed search and a chosen window id, and this class filters nothing
 * itself. The groups go to the item model, which the view shows and the delegate paints.
 */
#include "WynfoldUI/Windows/WindowList.h"

#include "WynfoldUI/Kit/EmptyContentView.h"
#include "WynfoldUI/Kit/Fonts.h"
#include "WynfoldUI/Kit/PlainLabel.h"
#include "WynfoldUI/Kit/QtText.h"
#include "WynfoldUI/Kit/SectionLabel.h"
#include "WynfoldUI/Kit/ThemeFollower.h"
#include "WynfoldUI/Windows/SearchField.h"
#include "WynfoldUI/Windows/WindowListDelegate.h"
#include "WynfoldUI/Windows/WindowListModel.h"
#include "WynfoldUI/Windows/WindowListView.h"

#include <QHBoxLayout>
#include <QLineEdit>

namespace wynfold::ui {

WindowList::WindowList(Actions actions, QWidget* parent, AppIconSource icons)
    : QWidget(parent)
    , actions_(std::move(actions))
    , appsLine_(new PlainLabel(this))
    , model_(new WindowListModel(this))
    , view_(new WindowListView([this](std::uint32_t id) { actions_.choose(id); }, this))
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
    // The line edit belongs to the field, so search_ can only be set here, once the field exists.
    search_ = field->edit();
    search_->setObjectName(QStringLiteral("search"));
    empty_->setObjectName(QStringLiteral("emptyState"));
    // textEdited fires for the user's edits and not for setText, so the text that present writes
    // does not come back as a new search.
    connect(search_, &QLineEdit::textEdited, this,
            [this](const QString& text) { actions_.search(utf8(text)); });
    column->addWidget(field);

    // Named after its section, which a screen reader would otherwise not tie to the list.
    view_->setAccessibleName(QStringLiteral("Apps & windows"));
    // A view does not take ownership of its delegate, so the delegate gets the view as its parent.
    view_->setItemDelegate(new WindowListDelegate(view_, std::move(icons)));
    view_->setModel(model_);
    column->addWidget(view_, 1);
    column->addWidget(empty_, 1);
}

void WindowList::present(const WindowListPlan& plan, const std::string& search) {
    appsLine_->setText(plan.appsLine);
    // Setting the same text again would move the cursor to the end while the user is typing in the
    // middle.
    if (utf8(search_->text()) != search)
        search_->setText(qt(search));
    // The empty state stands below the list, which stays in its place with no rows.
    empty_->setVisible(plan.emptyState.has_value());
    if (plan.emptyState)
        empty_->present(*plan.emptyState);
    model_->present(plan.groups);
}

} // namespace wynfold::ui
