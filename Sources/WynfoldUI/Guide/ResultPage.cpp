/*
 * Builds the widgets of a saved setup's page once and afterwards only refills them. The
 * constructor makes both faces of the page, a sentence for a setup that is gone and a column for
 * one that exists, and sync picks between them. For the second face, sync gathers the model's
 * state into a ResultCardState, lets resultCardPlan decide texts and visibility, and copies the
 * plan onto the card. Clicks go the other way, straight to the model, so their effect appears here
 * at the next sync.
 */
#include "WynfoldUI/Guide/ResultPage.h"

#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldUI/Guide/ResultPagePlan.h"
#include "WynfoldUI/Kit/Button.h"
#include "WynfoldUI/Kit/Card.h"
#include "WynfoldUI/Kit/DisclosureGroup.h"
#include "WynfoldUI/Kit/ElidedName.h"
#include "WynfoldUI/Kit/PlainLabel.h"
#include "WynfoldUI/Kit/QtText.h"
#include "WynfoldUI/Kit/Spinner.h"
#include "WynfoldUI/Kit/ThemeFollower.h"
#include "WynfoldUI/Parts/SettingsParts.h"
#include "WynfoldUI/Parts/SetupWorkspaceView.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace wynfold::ui {

ResultPage::ResultPage(WynfoldModel& model, QWidget* parent)
    : GuidePage(parent)
    , model_(model) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(20);
    missing_ = new PlainLabel(missingSetupSentence, this);
    missing_->setWordWrap(true);
    missing_->setFont(calloutFont());
    useTextRole(missing_, TextRole::accent);
    outer->addWidget(missing_);

    // Everything that needs a setup lives under this one widget, so a single setVisible in sync
    // hides or shows it all together.
    saved_ = new QWidget(this);
    auto* column = new QVBoxLayout(saved_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);
    confirmation_ =
        new SymbolLabel("checkmark.circle.fill", "", headlineFont(), Tone::mint, saved_);
    column->addWidget(confirmation_);

    auto* card = new Card({.fill = &WynfoldTheme::surface, .radius = 16},
                          {.padding = 22, .spacing = 10}, saved_);
    card->content()->setSpacing(14);
    auto* titleRow = new QHBoxLayout();
    titleRow->setSpacing(10);
    spinner_ = new Spinner(14, card);
    titleRow->addWidget(spinner_);
    title_ = new PlainLabel(card);
    title_->setObjectName(QStringLiteral("cardTitle"));
    title_->setFont(headlineFont());
    titleRow->addWidget(title_);
    titleRow->addStretch();
    stop_ = new Button("Stop", {}, card);
    titleRow->addWidget(stop_);
    card->content()->addLayout(titleRow);
    detail_ = wrappingText("", calloutFont(), card);
    card->content()->addWidget(detail_);
    restore_ =
        new Button("", {.role = Button::Role::prominent, .symbol = "arrow.counterclockwise"}, card);
    restore_->setObjectName(QStringLiteral("restoreButton"));
    card->content()->addWidget(restore_, 0, Qt::AlignLeft);
    column->addWidget(card);

    windows_ = new DisclosureGroup("View saved windows", saved_);
    workspace_ = new SetupWorkspaceView(windows_);
    windows_->content()->setContentsMargins(0, 14, 0, 0);
    windows_->content()->addWidget(workspace_);
    column->addWidget(windows_);
    column->addWidget(wrappingText("Restore this setup anytime from Home or the tray. Use Update "
                                   "from current windows to save a new arrangement.",
                                   calloutFont(), saved_));
    outer->addWidget(saved_);

    // The handlers change no widget themselves: Stop, Restore and the spinner follow the model's
    // busy state through sync, which keeps the card from disagreeing with the model.
    connect(restore_, &QAbstractButton::clicked, this,
            [this] { model_.guide().tryFirstRestore(); });
    connect(stop_, &QAbstractButton::clicked, this, [this] { model_.restorer().stopRestore(); });
}

void ResultPage::sync(const WynfoldModel& model) {
    const auto setup = model.guide().onboardingSetup();
    missing_->setVisible(!setup);
    saved_->setVisible(setup.has_value());
    // Everything below dereferences setup, so this return has to come first. The card keeps its
    // old texts meanwhile, unseen because saved_ is hidden.
    if (!setup)
        return;
    confirmation_->label().setText(savedConfirmation(setup->name, setup->assignments.size()));
    const auto& progress = model.restoreState().restoreProgress();
    const auto& result = model.restoreState().restoreResult();
    // A progress or result that is absent becomes nullopt here, and resultCardPlan has a wording
    // for each such gap.
    const auto plan =
        resultCardPlan({.setupName = setup->name,
                        .isBusy = model.status().isBusy(),
                        .firstRestore = model.guide().onboarding().firstRestore(),
                        .preparation = progress ? progress->preparation : std::nullopt,
                        .currentWindow = progress ? progress->currentWindow : std::nullopt,
                        .lastSummary = result ? std::optional(result->summary()) : std::nullopt});
    spinner_->setVisible(plan.inProgress);
    stop_->setVisible(plan.inProgress);
    title_->setText(plan.title);
    detail_->setText(plan.detail);
    // A long name is cut on the button and shown whole in its tooltip.
    const auto title = qt(plan.restoreTitle);
    // shown equals title unless the name had to be cut, so comparing the two tells whether a
    // tooltip is needed. The empty string clears a tooltip left by an earlier, longer name.
    const auto shown = withElidedName(title, qt(setup->name), restore_->fontMetrics());
    restore_->setTitle(utf8(shown));
    restore_->setToolTip(shown != title ? plainToolTip(plan.restoreTitle) : QString());
    restore_->setVisible(plan.showsRestoreButton);
    workspace_->present(*setup, model.picture().connectedScreens(), SetupWorkspaceKind::saved);
}

} // namespace wynfold::ui
