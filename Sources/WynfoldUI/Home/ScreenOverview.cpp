/*
 * Builds the heading, two messages and a card grid once, then shows, hides and refills them as
 * plans arrive. present() is the one way in: it keeps a copy of the plan, lets the plan's body
 * choose which part is visible, and matches the cards to the plan's screens by position. Cards are
 * reused from one plan to the next, so only the difference in number creates or deletes widgets.
 */
#include "WynfoldUI/Home/ScreenOverview.h"

#include "WynfoldUI/Home/HomeScreenCard.h"
#include "WynfoldUI/Home/HomeStyle.h"
#include "WynfoldUI/Kit/WorkspaceGrid.h"
#include "WynfoldUI/Parts/SymbolView.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace wynfold::ui {

ScreenOverview::ScreenOverview(QWidget* parent)
    : QWidget(parent)
    , count_(styledLabel("", captionFont(), TextRole::secondary, this))
    , accessMissing_(
          styledLabel("Your screens and apps will appear here once window access is allowed.",
                      calloutFont(), TextRole::secondary, this))
    , noScreens_(new QWidget(this))
    , screens_(new QWidget(this))
    , grid_(new WorkspaceGrid(350, 18)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    auto* header = new QHBoxLayout();
    header->addWidget(sectionHeading("Screens", this));
    header->addStretch();
    header->addWidget(count_);
    column->addLayout(header);

    accessMissing_->setWordWrap(true);
    accessMissing_->setContentsMargins(0, 14, 0, 14);
    column->addWidget(accessMissing_);

    auto* noScreens = new QHBoxLayout(noScreens_);
    noScreens->setContentsMargins(0, 14, 0, 14);
    noScreens->setSpacing(6);
    noScreens->addWidget(new SymbolView("display", 15, &WynfoldTheme::secondary, noScreens_));
    auto* noScreensText = styledLabel("Your screen overview will appear when a display is "
                                      "available.",
                                      calloutFont(), TextRole::secondary, noScreens_);
    noScreensText->setWordWrap(true);
    noScreens->addWidget(noScreensText, 1);
    column->addWidget(noScreens_);

    auto* screens = new QVBoxLayout(screens_);
    screens->setContentsMargins(0, 0, 0, 0);
    screens->setSpacing(14);
    // The grid was created without a parent and gets its place here, inside the widget that
    // present() also gives the cards as their parent.
    screens->addLayout(grid_);
    screens->addWidget(styledLabel("Select a Desktop to see its apps.", captionFont(),
                                   TextRole::tertiary, screens_));
    column->addWidget(screens_);
    // The default plan has no count, no screens and the body for cards, so both messages start
    // hidden until the first real plan comes.
    present(plan_);
}

void ScreenOverview::present(const ScreenOverviewPlan& plan) {
    plan_ = plan;
    count_->setVisible(plan.count.has_value());
    count_->setText(plan.count.value_or(""));
    // All three tests look at the same value, so one of the three parts shows and the other two
    // hide.
    accessMissing_->setVisible(plan.body == ScreenOverviewPlan::Body::windowAccessMissing);
    noScreens_->setVisible(plan.body == ScreenOverviewPlan::Body::noScreens);
    screens_->setVisible(plan.body == ScreenOverviewPlan::Body::screens);

    // Cards leave from the end: going from three screens to one deletes the third and the second
    // and keeps the first. Deletion comes before pop_back() because the vector holds plain
    // pointers and does not delete the widgets itself.
    while (cards_.size() > plan.screens.size()) {
        delete cards_.back();
        cards_.pop_back();
    }
    while (cards_.size() < plan.screens.size()) {
        cards_.push_back(new HomeScreenCard(screens_));
        grid_->addWidget(cards_.back());
    }
    // After the two loops both lists have the same length, so one index serves both. A card that
    // already shows an equal screen is left alone.
    for (std::size_t index = 0; index < cards_.size(); ++index)
        if (cards_[index]->screen() != plan.screens[index])
            cards_[index]->present(plan.screens[index]);
}

} // namespace wynfold::ui
