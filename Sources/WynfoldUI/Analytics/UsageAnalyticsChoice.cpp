/*
 * Builds the consent control to suit the build, then keeps its switch equal to the model's
 * preference. The constructor asks the build once: whether it sends events chooses between the
 * switch and the sentence that nothing is sent, and its privacy address decides whether the link
 * shows. From then on a click writes the preference, and sync() reads it back after the click and
 * after each change the preferences signal, so that a change made elsewhere shows here too.
 */
#include "WynfoldUI/Analytics/UsageAnalyticsChoice.h"

#include "Wynfold/Analytics/AnalyticsBuild.h"
#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldUI/Kit/Button.h"
#include "WynfoldUI/Kit/OpenerHandOff.h"
#include "WynfoldUI/Kit/PlainLabel.h"
#include "WynfoldUI/Kit/QtText.h"
#include "WynfoldUI/Kit/StyledLabel.h"
#include "WynfoldUI/Kit/Switch.h"
#include "WynfoldUI/Kit/TextStyles.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace wynfold::ui {

UsageAnalyticsChoice::UsageAnalyticsChoice(WynfoldModel& model, QWidget* parent,
                                           const AnalyticsBuild& build)
    : QWidget(parent)
    , model_(model) {
    // Both answers are taken now, and the link's handler below keeps its own copy of the address,
    // so the widget holds no reference to `build` afterwards.
    const QUrl privacyPage(QString::fromStdString(build.privacyURL()));
    const bool sends = build.sendsEvents();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto* row = new QHBoxLayout();
    auto* title = new PlainLabel(sends ? "Share usage analytics" : "Usage analytics", this);
    title->setFont(headlineFont());
    row->addWidget(title, 0, Qt::AlignVCenter);
    row->addStretch();
    switch_ = new Switch(this);
    switch_->setObjectName(QStringLiteral("shareSwitch"));
    switch_->setAccessibleName(QStringLiteral("Share usage analytics"));
    // Consent to what can never happen would be a false promise.
    switch_->setVisible(sends);
    row->addWidget(switch_, 0, Qt::AlignVCenter);
    column->addLayout(row);
    // Switch and sentence are both made in either case and one of them is hidden, so sync() can
    // set the switch without asking which kind of build this is.
    sendsNothing_ =
        wrappingStyledLabel(sendsNothingSentence, calloutFont(), TextRole::secondary, this);
    sendsNothing_->setObjectName(QStringLiteral("sendsNothing"));
    sendsNothing_->setVisible(!sends);
    column->addWidget(sendsNothing_);

    // A link in the kit's look: its colour follows the appearance like every other text.
    link_ = new Button("Privacy details",
                       {.role = Button::Role::plain,
                        .tint = TextRole::accent,
                        .font = captionFont(),
                        .underlined = true},
                       this);
    link_->setObjectName(QStringLiteral("privacyLink"));
    link_->setAccessibleName(QStringLiteral("Privacy details"));
    // A build without a web site has no privacy page to lead to.
    link_->setVisible(!privacyPage.isEmpty());
    column->addWidget(link_, 0, Qt::AlignLeft);

    // The switch only writes the model; what it shows always comes back from the model.
    connect(switch_, &QAbstractButton::clicked, this, [this](bool checked) {
        model_.preferences().setShareUsageAnalytics(checked);
        sync();
    });
    connect(link_, &QAbstractButton::clicked, this, [this, privacyPage] {
        const auto address = utf8(privacyPage.toString());
        OpenerHandOff::openOrSay(privacyPage, this, "The privacy page did not open",
                                 "No web browser opened it. Open " + address +
                                     " in your browser to read it.");
    });
    connect(&model_.preferences(), &Preferences::shareUsageAnalyticsChanged, this,
            &UsageAnalyticsChoice::sync);
    sync();
}

// setChecked() emits toggled() but not clicked(), and the handler that writes the preference
// listens to clicked(). Showing the model's value therefore does not write it again.
void UsageAnalyticsChoice::sync() {
    switch_->setChecked(model_.preferences().shareUsageAnalytics());
}

} // namespace wynfold::ui
