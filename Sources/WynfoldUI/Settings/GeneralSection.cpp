/*
 * Builds the cards of the General section and drives the launch-at-login one. The login-item state
 * arrives later through setLoginItem() and may be absent; its signals lead to sync(), which has
 * loginItemCardPlan() turn the state into a plan and writes that plan to the widgets. A click on
 * the switch is only a request, passed to the login-item object after the card is put back to the
 * reported state. The folder button takes another path, through the model's login-item service,
 * and explains a failure in an alert.
 */
#include "WynfoldUI/Settings/GeneralSection.h"

#include "Wynfold/LoginItems/LoginItemSettings.h"
#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldUI/Analytics/UsageAnalyticsChoice.h"
#include "WynfoldUI/Kit/AlertDialog.h"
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
namespace {

// Shared by sayNotOpened() and the hand-off to the file manager, so that each failure to open the
// folder has the same title.
constexpr const char* notOpenedTitle = "The autostart folder did not open";

} // namespace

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

    // A container of its own lets sync() show or hide the spinner and its text together.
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
    // The title depends on the login-item status, so it stays empty until the first sync() that
    // has a login item.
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

    // clicked is used, not toggled: setChecked() in sync() emits toggled but never clicked, so
    // showing the reported state cannot start another request.
    connect(switch_, &QAbstractButton::clicked, this,
            [this](bool checked) { changeLaunchAtLogin(checked); });
    connect(startupButton_, &QAbstractButton::clicked, this, [this] { openStartupFolder(); });
}

// Moves the card to another login-item object, or to none with null. The old object's connections
// are cut first: otherwise its signals would still reach this card, and setting the same object
// twice would connect each signal twice.
void GeneralSection::setLoginItem(LoginItemSettings* loginItem) {
    if (loginItem_)
        disconnect(loginItem_, nullptr, this, nullptr);
    // Held in a QPointer, which turns null when the object is destroyed, so the checks for null
    // here and in the other methods also cover a deleted one.
    loginItem_ = loginItem;
    if (loginItem) {
        for (const auto signal :
             {&LoginItemSettings::statusChanged, &LoginItemSettings::isUpdatingChanged,
              &LoginItemSettings::errorMessageChanged})
            connect(loginItem, signal, this, &GeneralSection::sync);
    }
    // Shows the new object's state without waiting for a signal. With null, sync() returns at once
    // and the card keeps its last look.
    sync();
}

void GeneralSection::sync() {
    if (!loginItem_)
        return;
    // One plan is made from all three values and written out whole, so parts that belong together,
    // such as the disabled controls and the progress row, change in the same sync.
    const auto plan = loginItemCardPlan(loginItem_->status(), loginItem_->isUpdating(),
                                        loginItem_->errorMessage());
    switch_->setChecked(plan.switchOn);
    switch_->setEnabled(plan.controlsEnabled);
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

// The switch has already flipped itself when the click arrives. With the status notRegistered, a
// click brings `enabled` as true, sync() turns the switch off again, and it goes on once a sync
// finds the status enabled or requiresApproval.
void GeneralSection::changeLaunchAtLogin(bool enabled) {
    // The switch shows what the service reports, never its own value.
    sync();
    // The result is dropped because the card takes its status and error text from the signals
    // connected in setLoginItem().
    if (loginItem_)
        (void)loginItem_->setEnabled(enabled);
}

void GeneralSection::openStartupFolder() {
    auto& service = model_.loginItems();
    const auto folder = service.startupFolder();
    if (!folder) {
        // The simulated desktop keeps launch at login in memory.
        sayNotOpened("The simulated desktop changes nothing of your login, so it has no "
                     "autostart folder.");
        return;
    }
    // Built ahead of both attempts, since either failure message ends with it: it names the
    // folder, so the user can still open it by hand.
    const auto openIt = "Open " + folder->string() + " in your file manager.";
    // Before launch at login is first turned on, the folder may not exist yet.
    if (const auto notMade = service.makeStartupFolder()) {
        // makeStartupFolder() returns text only when it failed. That reason comes first, then the
        // advice.
        sayNotOpened(*notMade + " " + openIt);
        return;
    }
    OpenerHandOff::openOrSay(QUrl::fromLocalFile(QString::fromStdString(folder->string())), this,
                             notOpenedTitle, "No file manager opened it. " + openIt);
}

void GeneralSection::sayNotOpened(const std::string& message) {
    // The alert is given the top-level window, not this section, as its parent. Its single action
    // is also the cancelling one.
    auto* alert = new AlertDialog(
        window(), {.title = notOpenedTitle,
                   .message = message,
                   .actions = {{.title = "OK", .role = Button::Role::prominent, .cancels = true}}});
    alert->open();
}

} // namespace wynfold::ui
