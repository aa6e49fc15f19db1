/*
 * Lays out the restore preferences as cards and ties them to the model. A click on a switch writes
 * to the model's preferences, and the preview button calls the model's animation preview. sync()
 * reads the preferences back and applies the plan that restoreSectionPlan() makes from the
 * displays and the current activity. The explanation at the end is fixed text, which collapse()
 * folds up again.
 */
#include "WynfoldUI/Settings/RestoreSection.h"

#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldUI/Kit/Button.h"
#include "WynfoldUI/Kit/DisclosureGroup.h"
#include "WynfoldUI/Kit/Switch.h"
#include "WynfoldUI/Parts/SettingsParts.h"
#include "WynfoldUI/Settings/SectionPlans.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace wynfold::ui {
namespace {

// A card's first row: a title over its description, and the switch at the trailing edge.
Switch* switchRow(Card* card, const char* title, const char* description,
                  const char* accessibleName) {
    auto* row = new QHBoxLayout();
    row->setSpacing(16);
    auto* text = new QVBoxLayout();
    text->setSpacing(6);
    auto* heading = new PlainLabel(title, card);
    heading->setFont(headlineFont());
    text->addWidget(heading);
    text->addWidget(wrappingText(description, calloutFont(), card));
    // Stretch factor 1 gives the text the spare width, which pushes the switch to the edge. The
    // switch is aligned to the top, so it stays level with the title when the description wraps.
    row->addLayout(text, 1);
    auto* control = new Switch(card);
    // The switch has no text of its own, so this is the name a screen reader gets. It can differ
    // from the title: the "Restore animation" row names its switch "Show restore animation".
    control->setAccessibleName(QString::fromUtf8(accessibleName));
    row->addWidget(control, 0, Qt::AlignTop);
    card->content()->addLayout(row);
    return control;
}

} // namespace

RestoreSection::RestoreSection(WynfoldModel& model, QWidget* parent)
    : QWidget(parent)
    , model_(model) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(18);

    auto* tip = settingsCard(this);
    tip->content()->addWidget(new SymbolLabel("display.2", "Allow moving between screens",
                                              headlineFont(), Tone::primary, tip));
    tip->content()->addWidget(wrappingText(screenTipText, calloutFont(), tip));
    auto* openSettings =
        new Button("Open workspace settings", {.symbol = "arrow.up.forward.app"}, tip);
    // Decided once, while building; sync() does not ask again. A child hidden explicitly stays
    // hidden when sync() shows the card around it.
    openSettings->setHidden(!model_.guide().canOpenWorkspaceSettings());
    tip->content()->addWidget(openSettings, 0, Qt::AlignLeft);
    connect(openSettings, &QAbstractButton::clicked, this,
            [this] { model_.guide().openWorkspaceSettings(); });
    // Kept so that sync() can show or hide the tip as a whole, text and button together.
    screenTip_ = tip;
    column->addWidget(tip);

    auto* apps = settingsCard(this);
    openClosedApps_ = switchRow(apps, "Open closed apps",
                                "Open apps included in a setup when you restore it. Turn this off "
                                "to restore only apps that are already running.",
                                "Open closed apps");
    apps->content()->addWidget(divider(apps));
    apps->content()->addWidget(new SymbolLabel(
        "square.stack.3d.up", "Each setup can override this preference from its options menu.",
        captionFont(), Tone::secondary, apps));
    column->addWidget(apps);

    auto* animation = settingsCard(this);
    showAnimation_ =
        switchRow(animation, "Restore animation",
                  "Show an overlay with restore progress and app icons.", "Show restore animation");
    // The preview sits at the trailing edge, whatever the switch says.
    auto* previewRow = new QHBoxLayout();
    previewRow->addSpacing(8);
    previewRow->addStretch();
    preview_ = new Button("Preview animation", {.size = Button::Size::small}, animation);
    preview_->setObjectName(QStringLiteral("previewAnimation"));
    previewRow->addWidget(preview_);
    animation->content()->addLayout(previewRow);
    column->addWidget(animation);

    auto* desktops = settingsCard(this);
    explanation_ = new DisclosureGroup("How Desktops are restored", desktops);
    // Each paragraph below becomes a label of its own, and this spacing is what separates them.
    explanation_->content()->setSpacing(10);
    for (const auto paragraph : howDesktopsAreRestored())
        explanation_->content()->addWidget(wrappingText(paragraph, calloutFont(), explanation_));
    desktops->content()->addWidget(explanation_);
    column->addWidget(desktops);

    // setChecked() in sync() does not emit clicked, so values read from the preferences are not
    // written back to them as changes.
    connect(openClosedApps_, &QAbstractButton::clicked, this,
            [this](bool on) { model_.preferences().setOpenClosedApps(on); });
    connect(showAnimation_, &QAbstractButton::clicked, this,
            [this](bool on) { model_.preferences().setShowRestoreAnimation(on); });
    connect(preview_, &QAbstractButton::clicked, this,
            [this] { model_.previewRestoreAnimation(); });
}

// Switch positions come straight from the preferences; the plan supplies the tip's visibility, the
// preview title and one controlsEnabled flag. Both switches and the preview button share that
// flag, so they lock and unlock together.
void RestoreSection::sync(const WynfoldModel& model) {
    const auto plan =
        restoreSectionPlan({.displayCount = model.picture().displays().size(),
                            .screensHaveSeparateDesktops = model.screensHaveSeparateDesktops(),
                            .isBusy = model.status().isBusy(),
                            .isPreviewing = model.restoreOverlay().isPreviewing()});
    screenTip_->setVisible(plan.showsScreenTip);
    // A clicked switch has already flipped itself. If the preference kept its old value, this puts
    // the switch back to it.
    openClosedApps_->setChecked(model.preferences().openClosedApps());
    openClosedApps_->setEnabled(plan.controlsEnabled);
    showAnimation_->setChecked(model.preferences().showRestoreAnimation());
    showAnimation_->setEnabled(plan.controlsEnabled);
    preview_->setTitle(plan.previewTitle);
    preview_->setEnabled(plan.controlsEnabled);
}

// Folds only the explanation; the switches and the preferences behind them are not touched.
void RestoreSection::collapse() {
    explanation_->setExpanded(false);
}

} // namespace wynfold::ui
