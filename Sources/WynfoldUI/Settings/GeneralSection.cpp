#include "WynfoldUI/Settings/GeneralSection.h"

#include "Wynfold/LoginItems/LoginItemSettings.h"
#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldUI/Analytics/UsageAnalyticsChoice.h"
#include "WynfoldUI/Kit/AppearancePicker.h"
#include "WynfoldUI/Kit/Button.h"
#include "WynfoldUI/Kit/OpenerHandOff.h"
#include "WynfoldUI/Kit/QtText.h"
#include "WynfoldUI/Kit/Spinner.h"
#include "WynfoldUI/Kit/Switch.h"
#include "WynfoldUI/Kit/ThemeFollower.h"
#include "WynfoldUI/Kit/WynfoldTheme.h"
#include "WynfoldUI/Parts/SettingsParts.h"
#include "WynfoldUI/Settings/LoginItemCardPlan.h"
#include "WynfoldUI/Settings/Updates/AppUpdateView.h"

#include <QHBoxLayout>
#include <QUrl>
#include <QVBoxLayout>

namespace wynfold::ui {

GeneralSection::GeneralSection(WynfoldModel& model, AppearanceController& appearance,
                               QWidget* parent)
    : QWidget(parent)
    , model_(model) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(18);

    auto* login = settingsCard(this);
    auto* titleRow = new QHBoxLayout();
    auto* title = new PlainLabel("Launch at login", login);
    title->setFont(headlineFont());
    titleRow->addWidget(title, 0, Qt::AlignTop);
    titleRow->addStretch();
    switch_ = new Switch(login);
    switch_->setObjectName(QStringLiteral("loginSwitch"));
    switch_->setAccessibleName(QStringLiteral("Launch at login"));
    titleRow->addWidget(switch_, 0, Qt::AlignTop);
    login->content()->addLayout(titleRow);

    progress_ = new QWidget(login);
    auto* progressRow = new QHBoxLayout(progress_);
    progressRow->setContentsMargins(0, 0, 0, 0);
    progressRow->setSpacing(8);
    progressRow->addWidget(new Spinner(14, progress_));
    progressRow->addWidget(wrappingText("Updating login preference…", captionFont(), progress_), 1);
    login->content()->addWidget(progress_);
    statusLine_ = new SymbolLabel("info.circle", "", captionFont(), Tone::secondary, login);
    login->content()->addWidget(statusLine_);
    errorLine_ = wrappingText("", calloutFont(), login, TextRole::primary);
    useTextRole(errorLine_, TextRole::accent);
    login->content()->addWidget(errorLine_);
    startupButton_ =
        new Button("", {.size = Button::Size::small, .symbol = "arrow.up.forward.app"}, login);
    startupButton_->setObjectName(QStringLiteral("startupButton"));
    login->content()->addWidget(startupButton_, 0, Qt::AlignLeft);
    column->addWidget(login);

    auto* appearanceCard = settingsCard(this);
    appearanceCard->content()->addWidget(new SymbolLabel(
        "circle.lefthalf.filled", "Appearance", headlineFont(), Tone::primary, appearanceCard));
    appearanceCard->content()->addWidget(new AppearancePicker(appearance, appearanceCard), 0,
                                         Qt::AlignLeft);
    column->addWidget(appearanceCard);

    auto* analyticsCard = settingsCard(this);
    analyticsCard->content()->addWidget(new UsageAnalyticsChoice(model, analyticsCard));
    column->addWidget(analyticsCard);
    column->addWidget(appUpdateCard(model, this));

    connect(switch_, &QAbstractButton::clicked, this,
            [this](bool checked) { changeLaunchAtLogin(checked); });
    connect(startupButton_, &QAbstractButton::clicked, this, [this] { openStartupFolder(); });
}

void GeneralSection::setLoginItem(LoginItemSettings* loginItem) {
    if (loginItem_)
        disconnect(loginItem_, nullptr, this, nullptr);
    loginItem_ = loginItem;
    if (loginItem) {
        for (const auto signal :
             {&LoginItemSettings::statusChanged, &LoginItemSettings::isUpdatingChanged,
              &LoginItemSettings::errorMessageChanged})
            connect(loginItem, signal, this, &GeneralSection::sync);
    }
    sync();
}

void GeneralSection::sync() {
    if (!loginItem_)
        return;
    const auto plan = loginItemCardPlan(loginItem_->status(), loginItem_->isUpdating(),
                                        loginItem_->errorMessage());
    switch_->setChecked(plan.switchOn);
    switch_->setEnabled(plan.controlsEnabled);
    // Without the entry the folder may not even exist: there is nothing to point to.
    startupButton_->setVisible(plan.showsButton && model_.loginItems().startupFolder());
    startupButton_->setEnabled(plan.controlsEnabled);
    startupButton_->setTitle(plan.buttonTitle);
    progress_->setVisible(plan.showsProgress);
    statusLine_->setVisible(plan.statusLine.has_value());
    if (plan.statusLine)
        statusLine_->present(plan.statusLine->symbol, plan.statusLine->text,
                             plan.statusLine->accent ? Tone::accent : Tone::secondary);
    errorLine_->setVisible(plan.errorLine.has_value());
    errorLine_->setText(plan.errorLine.value_or(""));
}

void GeneralSection::changeLaunchAtLogin(bool enabled) {
    // The switch shows what the service reports, never its own value.
    sync();
    if (loginItem_)
        (void)loginItem_->setEnabled(enabled);
}

void GeneralSection::openStartupFolder() {
    const auto folder = model_.loginItems().startupFolder();
    if (!folder)
        return;
    OpenerHandOff::openOrSay(QUrl::fromLocalFile(QString::fromStdString(folder->string())), this,
                             "The autostart folder did not open",
                             "No file manager opened it. Open " + folder->string() +
                                 " in your file manager to see the entry that starts Wynfold.");
}

} // namespace wynfold::ui
