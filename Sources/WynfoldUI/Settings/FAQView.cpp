/*
 * Lays out the questions as folding groups on cards and keeps one open at most. A toggle arrives
 * as a signal, questionToggled records the new open question, and the others are then folded. The
 * button handlers keep a reference to the model, so it must outlive the view.
 */
#include "WynfoldUI/Settings/FAQView.h"

#include "WynfoldUI/Kit/Button.h"
#include "WynfoldUI/Kit/DisclosureGroup.h"
#include "WynfoldUI/Kit/QtText.h"
#include "WynfoldUI/Parts/SettingsParts.h"
#include "WynfoldUI/Settings/FAQ.h"

#include <QFrame>
#include <QVBoxLayout>

namespace wynfold::ui {

FAQView::FAQView(WynfoldModel& model, QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(18);
    for (const auto& group : faqGroups(FAQBuild::of(model))) {
        auto* card = settingsCard(this);
        card->content()->addWidget(
            new SymbolLabel(group.icon, group.title, headlineFont(), Tone::primary, card));
        bool first = true;
        for (const auto& question : group.questions) {
            // Dividers go between questions only: three questions get two.
            if (!first)
                card->content()->addWidget(divider(card));
            first = false;
            auto* disclosure = new DisclosureGroup(question.title, card);
            disclosure->setTitleFont(calloutFont(QFont::Medium));
            disclosure->content()->setSpacing(12);
            disclosure->content()->addWidget(
                wrappingText(question.answer, calloutFont(), disclosure));
            if (question.action) {
                auto* button =
                    new Button(title(*question.action), {.size = Button::Size::small}, disclosure);
                // Copied because the question list is gone once the loop ends, long before a
                // click; the id below is captured by value for the same reason.
                const auto action = *question.action;
                connect(button, &QAbstractButton::clicked, this,
                        [&model, action] { openFAQAction(model, action); });
                disclosure->content()->addWidget(button, 0, Qt::AlignLeft);
            }
            connect(disclosure, &DisclosureGroup::expandedChanged, this,
                    [this, id = question.id](bool opened) { questionToggled(id, opened); });
            questions_[question.id] = disclosure;
            card->content()->addWidget(disclosure);
        }
        column->addWidget(card);
    }
}

void FAQView::collapseAll() {
    for (const auto& [id, disclosure] : questions_)
        disclosure->setExpanded(false);
    // Cleared last, so the result is none whatever the folding reported on the way.
    expanded_.reset();
}

void FAQView::questionToggled(const std::string& id, bool opened) {
    // Recorded before the others fold, since their own close signals may come back into this
    // method.
    expanded_ = expandedQuestionAfter(expanded_, id, opened);
    // The last condition protects the new question: when "a" reports its close while "b" is
    // recorded as open, "b" is left alone.
    for (const auto& [other, disclosure] : questions_)
        if (other != id && disclosure->isExpanded() && expanded_ != other)
            disclosure->setExpanded(false);
}

} // namespace wynfold::ui
