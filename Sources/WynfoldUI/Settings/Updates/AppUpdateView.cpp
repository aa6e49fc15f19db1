/*
 * Creates all widgets of the update panel once and afterwards only shows, hides and fills them.
 * `sync()` collects the updater's state, the caller's busy answer and the last check's text, has
 * `updatePanelPlan()` decide, and copies the plan into the widgets. The buttons call the updater
 * and leave the display alone; `appUpdateCard()` connects the view to the model so that it syncs
 * again. What appears in which phase is therefore decided in the plan, not here.
 */
#include "WynfoldUI/Settings/Updates/AppUpdateView.h"

#include "Wynfold/Model/WynfoldModel.h"
#include "Wynfold/Updates/AppUpdates.h"
#include "WynfoldUI/Binding/ModelSync.h"
#include "WynfoldUI/Kit/BareRow.h"
#include "WynfoldUI/Kit/Button.h"
#include "WynfoldUI/Kit/DisclosureGroup.h"
#include "WynfoldUI/Kit/OpenerHandOff.h"
#include "WynfoldUI/Kit/QtText.h"
#include "WynfoldUI/Kit/Spinner.h"
#include "WynfoldUI/Kit/Switch.h"
#include "WynfoldUI/Kit/ThemeFollower.h"
#include "WynfoldUI/Kit/WynfoldTheme.h"
#include "WynfoldUI/Parts/SettingsParts.h"
#include "WynfoldUI/Settings/Updates/LastCheckFormat.h"
#include "WynfoldUI/Settings/Updates/UpdatePanelPlan.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QProgressBar>
#include <QUrl>
#include <QVBoxLayout>

namespace wynfold::ui {

// `updates` is kept by reference and must outlive the view. `workspaceBusy` must be callable
// already, because the constructor ends with a sync that asks it. `build` is read only for the
// version line.
AppUpdateView::AppUpdateView(AppUpdates& updates, std::function<bool()> workspaceBusy,
                             const BuildInfo& build, QWidget* parent)
    : QWidget(parent)
    , updates_(updates)
    , workspaceBusy_(std::move(workspaceBusy)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    auto* header = new QHBoxLayout();
    header->setSpacing(16);
    auto* titles = new QVBoxLayout();
    titles->setSpacing(6);
    titles->addWidget(new SymbolLabel("arrow.triangle.2.circlepath", "Software updates",
                                      headlineFont(), Tone::primary, this));
    titles->addWidget(wrappingText(versionLine(build), calloutFont(), this));
    header->addLayout(titles);
    header->addStretch();
    checkButton_ = new Button("Check for updates", {}, this);
    checkButton_->setObjectName(QStringLiteral("checkButton"));
    header->addWidget(checkButton_, 0, Qt::AlignVCenter);
    column->addLayout(header);

    statusLabel_ =
        new SymbolLabel("checkmark.circle", "", calloutFont(QFont::Medium), Tone::primary, this);
    column->addWidget(statusLabel_);
    statusNote_ = wrappingText("", calloutFont(), this);
    column->addWidget(statusNote_);

    // The spinner, label, cancel button and bar sit in one container, so a single visibility
    // change in `sync()` covers the whole step.
    progress_ = new QWidget(this);
    auto* progressColumn = new QVBoxLayout(progress_);
    progressColumn->setContentsMargins(0, 0, 0, 0);
    progressColumn->setSpacing(10);
    auto* spinnerRow = new QHBoxLayout();
    spinnerRow->setSpacing(8);
    spinnerRow->addWidget(new Spinner(14, progress_));
    progressLabel_ = wrappingText("", calloutFont(), progress_, TextRole::primary);
    spinnerRow->addWidget(progressLabel_, 1);
    cancelButton_ = new Button("Cancel", {}, progress_);
    cancelButton_->setObjectName(QStringLiteral("cancelButton"));
    spinnerRow->addWidget(cancelButton_);
    progressColumn->addLayout(spinnerRow);
    progressBar_ = new QProgressBar(progress_);
    // The bar works in whole numbers, so `sync()` scales the updater's fraction to thousandths.
    progressBar_->setRange(0, 1000);
    progressBar_->setTextVisible(false);
    progressBar_->setMaximumHeight(6);
    progressColumn->addWidget(progressBar_);
    column->addWidget(progress_);

    messageLine_ = wrappingText("", calloutFont(), this);
    // Lets the user select the message and copy it.
    messageLine_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(messageLine_);

    notesGroup_ = new DisclosureGroup("What’s new", this);
    notesGroup_->content()->setContentsMargins(0, 8, 0, 0);
    // Release notes come from the feed: shown as plain text only, never as markup.
    notesText_ = wrappingText("", calloutFont(), notesGroup_, TextRole::primary);
    notesText_->setObjectName(QStringLiteral("releaseNotesText"));
    notesText_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    notesGroup_->content()->addWidget(notesText_);
    column->addWidget(notesGroup_);

    decisions_ = new QWidget(this);
    auto* decisionColumn = new QVBoxLayout(decisions_);
    decisionColumn->setContentsMargins(0, 0, 0, 0);
    decisionColumn->setSpacing(8);
    auto* buttons = new QWidget(decisions_);
    auto* buttonRow = bareRow(buttons, 12);
    downloadPage_ = new Button(
        "Open download page",
        {.role = Button::Role::plain, .tint = TextRole::accent, .font = calloutFont()}, buttons);
    buttonRow->addWidget(downloadPage_);
    // The accept and decline buttons start without titles because these depend on the phase;
    // `sync()` fills them in from the plan.
    acceptButton_ = new Button("", {.role = Button::Role::prominent}, buttons);
    acceptButton_->setObjectName(QStringLiteral("acceptButton"));
    buttonRow->addWidget(acceptButton_);
    declineButton_ = new Button("", {}, buttons);
    declineButton_->setObjectName(QStringLiteral("declineButton"));
    buttonRow->addWidget(declineButton_);
    buttonRow->addStretch();
    decisionColumn->addWidget(buttons);
    busyNote_ =
        wrappingText("Finish your current task before installing.", captionFont(), decisions_);
    decisionColumn->addWidget(busyNote_);
    column->addWidget(decisions_);

    lastChecked_ = wrappingText("", captionFont(), this);
    column->addWidget(lastChecked_);

    automatic_ = new QWidget(this);
    auto* automatic = new QVBoxLayout(automatic_);
    automatic->setContentsMargins(0, 0, 0, 0);
    automatic->setSpacing(16);
    automatic->addWidget(divider(automatic_));
    auto* switchRow = new QHBoxLayout();
    auto* switchTitle = new PlainLabel("Automatically check for updates", automatic_);
    switchTitle->setFont(calloutFont());
    switchRow->addWidget(switchTitle);
    switchRow->addStretch();
    switch_ = new Switch(automatic_);
    switch_->setObjectName(QStringLiteral("automaticSwitch"));
    switch_->setAccessibleName(QStringLiteral("Automatically check for updates"));
    switchRow->addWidget(switch_);
    automatic->addLayout(switchRow);
    column->addWidget(automatic_);

    connect(checkButton_, &QAbstractButton::clicked, this, [this] { updates_.checkForUpdates(); });
    connect(cancelButton_, &QAbstractButton::clicked, this, [this] { updates_.cancelUpdate(); });
    connect(acceptButton_, &QAbstractButton::clicked, this, [this] { updates_.acceptUpdate(); });
    // Declining an offer and cancelling a running step call the same operation, whichever title
    // the button shows.
    connect(declineButton_, &QAbstractButton::clicked, this, [this] { updates_.cancelUpdate(); });
    connect(downloadPage_, &QAbstractButton::clicked, this, [this] { openDownloadPage(); });
    // Listens to `clicked`, which `setChecked()` does not emit, so neither the reset below nor a
    // sync can trigger this handler again. The reset undoes the click's own flip; then the request
    // goes to the updater and the sync shows what it kept. If the updater stays at off after a
    // click to on, the switch ends up off.
    connect(switch_, &QAbstractButton::clicked, this, [this](bool checked) {
        // The switch shows what the updater keeps, never its own value.
        switch_->setChecked(updates_.automaticallyChecks());
        updates_.setAutomaticallyChecks(checked);
        sync();
    });
    // Gives the widgets their first contents and visibility without waiting for a change in the
    // model.
    sync();
}

void AppUpdateView::sync() {
    const auto& date = updates_.lastCheckDate();
    // The system locale's name has the form "en_US", which ICU accepts as a locale id. Without a
    // check date the text stays empty and the plan leaves out the line.
    const auto lastCheck =
        date ? std::optional(lastCheckText(*date, QLocale::system().name().toStdString()))
             : std::nullopt;
    // Everything below follows this one plan, so the parts of the panel agree with each other.
    const auto plan = updatePanelPlan(UpdatePanelState::of(updates_, workspaceBusy_(), lastCheck));

    checkButton_->setVisible(plan.showsCheckButton);
    checkButton_->setEnabled(plan.checkEnabled);

    statusLabel_->setVisible(plan.statusLabel.has_value());
    // The note needs both a status label and a note within it; a label without one hides this
    // line.
    statusNote_->setVisible(plan.statusLabel && plan.statusLabel->note.has_value());
    if (plan.statusLabel) {
        statusLabel_->present(plan.statusLabel->symbol, plan.statusLabel->text, Tone::primary);
        statusNote_->setText(plan.statusLabel->note.value_or(""));
    }

    progress_->setVisible(plan.progressRow.has_value());
    if (plan.progressRow) {
        progressLabel_->setText(plan.progressRow->label);
        cancelButton_->setVisible(plan.progressRow->showsCancel);
        progressBar_->setVisible(plan.progressRow->bar.has_value());
        // A fraction of 0.5 becomes 500, and the cast drops what lies below a thousandth. Without
        // a fraction the bar is hidden and set to 0, so an earlier step's value does not linger.
        progressBar_->setValue(static_cast<int>(plan.progressRow->bar.value_or(0) * 1000));
        progressBar_->setAccessibleName(qt(plan.progressRow->label));
    }

    messageLine_->setVisible(plan.messageLine.has_value());
    // Set even when the line is hidden, which clears the previous message.
    messageLine_->setText(plan.messageLine.value_or(""));

    // Folding the group when the notes go away makes the next update's notes start folded. While
    // they are shown, a sync leaves the user's choice alone.
    if (!plan.showsReleaseNotes)
        notesGroup_->setExpanded(false);
    notesGroup_->setVisible(plan.showsReleaseNotes);
    notesText_->setText(updates_.releaseNotes());

    decisions_->setVisible(plan.decisions.has_value());
    // Without a decision the container is hidden, so its buttons may keep their old titles until
    // the next one.
    if (plan.decisions) {
        downloadPage_->setVisible(plan.decisions->downloadPage.has_value());
        acceptButton_->setVisible(plan.decisions->acceptTitle.has_value());
        acceptButton_->setTitle(plan.decisions->acceptTitle.value_or(""));
        acceptButton_->setEnabled(plan.decisions->acceptEnabled);
        declineButton_->setTitle(plan.decisions->declineTitle);
        busyNote_->setVisible(plan.decisions->showsBusyNote);
    }

    lastChecked_->setVisible(plan.lastCheckedLine.has_value());
    lastChecked_->setText(plan.lastCheckedLine.value_or(""));

    automatic_->setVisible(plan.showsSwitch);
    // Sets the switch from the updater's value without emitting `clicked`, so a sync does not
    // write the setting back.
    switch_->setChecked(plan.switchOn);
    switch_->setEnabled(plan.switchEnabled);
}

// Does nothing without an address. Strict parsing makes a malformed one invalid instead of
// repairing it, and the failure text repeats the address so that the user can open it by hand.
void AppUpdateView::openDownloadPage() {
    // Only an https page with a host reaches the wrapper's property.
    if (const auto& page = updates_.informationURL())
        OpenerHandOff::openOrSay(
            QUrl(qt(*page), QUrl::StrictMode), this, "The release page did not open",
            "No web browser opened it. Open " + *page + " in your browser to download the update.");
}

// The busy callback holds the model by reference, so the model must outlive the view.
Card* appUpdateCard(WynfoldModel& model, QWidget* parent) {
    auto* card = settingsCard(parent);
    auto* view = new AppUpdateView(
        model.appUpdates(), [&model] { return model.isWorkspaceBusyForUpdate(); }, model.build(),
        card);
    card->content()->addWidget(view);
    // The callback ignores its argument because `sync()` reads the updater and the busy callback
    // itself.
    new ModelSync(model, view, [view](const WynfoldModel&) { view->sync(); });
    return card;
}

} // namespace wynfold::ui
