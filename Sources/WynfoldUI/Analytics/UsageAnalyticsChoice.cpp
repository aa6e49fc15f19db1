#include "WynfoldUI/Analytics/UsageAnalyticsChoice.h"

#include "Wynfold/Analytics/AnalyticsBuild.h"
#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldUI/Kit/Button.h"
#include "WynfoldUI/Kit/OpenerHandOff.h"
#include "WynfoldUI/Kit/PlainLabel.h"
#include "WynfoldUI/Kit/QtText.h"
#include "WynfoldUI/Kit/Switch.h"
#include "WynfoldUI/Kit/TextStyles.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace wynfold::ui {

QUrl UsageAnalyticsChoice::buildPrivacyPage() {
    return QUrl(QString::fromStdString(AnalyticsBuild::current().privacyURL()));
}

UsageAnalyticsChoice::UsageAnalyticsChoice(WynfoldModel& model, QWidget* parent, QUrl privacyPage)
    : QWidget(parent)
    , model_(model) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto* row = new QHBoxLayout();
    auto* title = new PlainLabel("Share usage analytics", this);
    title->setFont(headlineFont());
    row->addWidget(title, 0, Qt::AlignVCenter);
    row->addStretch();
    switch_ = new Switch(this);
    switch_->setAccessibleName(QStringLiteral("Share usage analytics"));
    row->addWidget(switch_, 0, Qt::AlignVCenter);
    column->addLayout(row);

    // A link in the kit's look: its colour follows the appearance like every other text.
    link_ = new Button("Privacy details",
                       {.role = Button::Role::plain,
                        .tint = TextRole::accent,
                        .font = captionFont(),
                        .underlined = true},
                       this);
    link_->setToolTip(plainToolTip(utf8(privacyPage.toString())));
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

void UsageAnalyticsChoice::sync() {
    switch_->setChecked(model_.preferences().shareUsageAnalytics());
}

} // namespace wynfold::ui
