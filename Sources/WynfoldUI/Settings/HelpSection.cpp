/*
 * Stacks the contact card, the setup guide card, the questions and a version row, and connects the
 * two card buttons to the model. A click only asks the model for the feedback form or the guide;
 * neither is built here. sync() has to follow changes of the model, because it decides whether the
 * two buttons can be used.
 */
#include "WynfoldUI/Settings/HelpSection.h"

#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldUI/Kit/Button.h"
#include "WynfoldUI/Kit/WynfoldMark.h"
#include "WynfoldUI/Parts/SettingsParts.h"
#include "WynfoldUI/Settings/FAQView.h"
#include "WynfoldUI/Settings/SectionPlans.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace wynfold::ui {
namespace {

// Builds a card with a heading and one button, appends it to `column` and returns the button, so
// that the caller can connect it and later enable or disable it. The card owns the button; the
// caller must not delete it.
Button* cardWithButton(QVBoxLayout* column, QWidget* parent, const char* symbol, const char* title,
                       const char* buttonSymbol, const char* buttonTitle) {
    auto* card = settingsCard(parent);
    card->content()->addWidget(new SymbolLabel(symbol, title, headlineFont(), Tone::primary, card));
    auto* button = new Button(buttonTitle, {.symbol = buttonSymbol}, card);
    card->content()->addWidget(button, 0, Qt::AlignLeft);
    column->addWidget(card);
    return button;
}

} // namespace

HelpSection::HelpSection(WynfoldModel& model, QWidget* parent)
    : QWidget(parent)
    , model_(model) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(18);
    sendFeedback_ = cardWithButton(column, this, "envelope", "Contact Wynfold", "square.and.pencil",
                                   "Send feedback");
    openSetupGuide_ = cardWithButton(column, this, "sparkles", "Setup guide", "questionmark.circle",
                                     "Open setup guide");
    faq_ = new FAQView(model, this);
    column->addWidget(faq_);

    column->addSpacing(4);
    auto* versionRow = new QHBoxLayout();
    versionRow->setSpacing(12);
    versionRow->addWidget(new WynfoldMark(36, this));
    auto* lines = new QVBoxLayout();
    lines->setSpacing(4);
    auto* name = new PlainLabel("Wynfold", this);
    name->setFont(headlineFont());
    lines->addWidget(name);
    // The qualified name is needed: inside this class a plain versionLine finds the member
    // accessor, which takes no argument and hides the free function. The text is set once and
    // sync() leaves it alone.
    version_ = wrappingText(wynfold::versionLine(model.build()), captionFont(), this);
    lines->addWidget(version_);
    versionRow->addLayout(lines);
    versionRow->addStretch();
    column->addLayout(versionRow);

    connect(sendFeedback_, &QAbstractButton::clicked, this, [this] { model_.feedback().show(); });
    connect(openSetupGuide_, &QAbstractButton::clicked, this,
            [this] { model_.guide().showSetupGuide(); });
}

// Collects three facts from the model and leaves the rule to helpSectionPlan(). The setup editor
// counts as open while the model holds a value for it.
void HelpSection::sync(const WynfoldModel& model) {
    const auto plan =
        helpSectionPlan({.canShowSettings = model.canShowSettings(),
                         .isBusy = model.status().isBusy(),
                         .setupEditorOpen = model.library().setupEditor().has_value()});
    sendFeedback_->setEnabled(plan.sendFeedbackEnabled);
    openSetupGuide_->setEnabled(plan.openSetupGuideEnabled);
}

} // namespace wynfold::ui
