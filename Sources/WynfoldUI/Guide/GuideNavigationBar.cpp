/*
 * Shows the guide's Back, Skip and primary buttons and passes their clicks to the model's guide.
 * What they show and what the primary one does both come from `guideNavigation`, fed with a
 * snapshot of the model: `sync` applies the plan to the buttons, and a click on the primary button
 * works out a new one.
 */
#include "WynfoldUI/Guide/GuideNavigationBar.h"

#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldUI/Guide/GuideNavigationPlan.h"
#include "WynfoldUI/Kit/Button.h"
#include "WynfoldUI/Kit/TextStyles.h"

#include <QHBoxLayout>

namespace wynfold::ui {
namespace {

// Used for showing and for clicking alike, so both follow the same rules; a new input to the plan
// is added here once.
GuideNavigationState navigationState(const WynfoldModel& model) {
    return GuideNavigationState{.step = model.guide().onboarding().step(),
                                .hasAccessibility = model.picture().hasAccessibility(),
                                .canOpenWorkspaceSettings =
                                    model.guide().canOpenWorkspaceSettings(),
                                .isBusy = model.status().isBusy(),
                                .setupName = model.library().setupName(),
                                .canAdvance = model.guide().canAdvanceOnboarding(),
                                .canSave = model.guide().canSaveOnboarding(),
                                .hasPreview = model.guide().onboardingPreview().has_value(),
                                .hasSetup = model.guide().onboardingSetup().has_value()};
}

} // namespace

// The primary button has no title until the first `sync` gives it one.
GuideNavigationBar::GuideNavigationBar(WynfoldModel& model, QWidget* parent)
    : QWidget(parent)
    , model_(model)
    , back_(new Button("Back", {}, this))
    , skip_(new Button("Skip setup guide", {.role = Button::Role::plain, .font = calloutFont()},
                       this))
    , primary_(
          new Button("", {.role = Button::Role::prominent, .size = Button::Size::large}, this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(back_);
    row->addWidget(skip_);
    // Keeps the primary button at the right edge. Hidden buttons take no room, so Skip moves to
    // the left edge when Back is not shown.
    row->addStretch();
    row->addWidget(primary_);
    connect(back_, &QAbstractButton::clicked, this, [this] { model_.guide().onboardingBack(); });
    connect(skip_, &QAbstractButton::clicked, this, [this] { model_.guide().deferOnboarding(); });
    connect(primary_, &QAbstractButton::clicked, this, [this] { runPrimaryAction(); });
}

void GuideNavigationBar::sync(const WynfoldModel& model) {
    const auto plan = guideNavigation(navigationState(model));
    back_->setVisible(plan.showsBack);
    back_->setEnabled(plan.backEnabled);
    skip_->setVisible(plan.showsSkip);
    primary_->setTitle(plan.primaryTitle);
    primary_->setEnabled(plan.primaryEnabled);
}

void GuideNavigationBar::runPrimaryAction() {
    // Decided at the click, from the state at that moment.
    const auto plan = guideNavigation(navigationState(model_));
    // The model may have changed since the last `sync`, so a button that still looks enabled can
    // be clicked when its action is no longer allowed.
    if (!plan.primaryEnabled)
        return;
    // There is no default: an action added to the enum needs its own case here, or its click does
    // nothing.
    switch (plan.primaryAction) {
    case GuidePrimaryAction::next:
        model_.guide().onboardingNext();
        break;
    case GuidePrimaryAction::requestAccess:
        model_.guide().requestAccessibility();
        break;
    case GuidePrimaryAction::save:
        model_.guide().saveOnboardingSetup();
        break;
    case GuidePrimaryAction::finish:
        model_.guide().finishOnboarding();
        break;
    }
}

} // namespace wynfold::ui
