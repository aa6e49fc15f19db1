/*
 * Shows what a save would take and lets the user name it or adopt a setup that already exists. The
 * constructor builds all the fixed parts; sync then fills them from the model, with savePagePlan
 * deciding which lines show and syncExistingSetups matching the adopt buttons to the library.
 * Input goes straight to the model: typing sets the setup name, and the buttons ask for a refresh,
 * the access step or an existing setup. The adopt buttons are tied to setups by position, so their
 * order has to stay that of the library.
 */
#include "WynfoldUI/Guide/SavePage.h"

#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldUI/Guide/SavePagePlan.h"
#include "WynfoldUI/Guide/WelcomePage.h"
#include "WynfoldUI/Kit/Button.h"
#include "WynfoldUI/Kit/Card.h"
#include "WynfoldUI/Kit/DisclosureGroup.h"
#include "WynfoldUI/Kit/ThemeFollower.h"
#include "WynfoldUI/Parts/SettingsParts.h"
#include "WynfoldUI/Parts/SetupWorkspaceView.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace wynfold::ui {
namespace {

// An adopt button: "Use {name}" at its leading edge, the window count at its trailing one.
class ExistingSetupButton final : public Button {
public:
    // The base button gets an empty title because the two labels laid over it carry the text.
    explicit ExistingSetupButton(QWidget* parent)
        : Button("", {.fillsWidth = true}, parent) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(14, 0, 14, 0);
        title_ = new PlainLabel(this);
        count_ = new PlainLabel(this);
        useSecondaryText(count_);
        row->addWidget(title_);
        row->addStretch();
        row->addWidget(count_);
        // Without this the labels would take the mouse presses that land on them, and the button
        // would react only in the gaps around its text.
        title_->setAttribute(Qt::WA_TransparentForMouseEvents);
        count_->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    void present(const ExistingSetupRow& row) {
        title_->setText(row.title);
        count_->setText(row.count);
        // The button's own title is empty, so assistive tools need the name spelled out, as in
        // "Use Desk, 3 windows".
        setAccessibleName(QString::fromStdString(row.title + ", " + row.count));
        setEnabled(row.enabled);
    }

private:
    PlainLabel* title_;
    PlainLabel* count_;
};

} // namespace

SavePage::SavePage(WynfoldModel& model, QWidget* parent)
    : GuidePage(parent)
    , model_(model) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);

    auto* nameCard = new Card({.fill = &WynfoldTheme::surface, .radius = 18},
                              {.padding = 24, .spacing = 10}, this);
    nameCard->content()->setSpacing(12);
    auto* nameTitle = new PlainLabel("Setup name", nameCard);
    nameTitle->setFont(headlineFont());
    nameCard->content()->addWidget(nameTitle);
    name_ = new QLineEdit(nameCard);
    name_->setObjectName(QStringLiteral("nameField"));
    name_->setPlaceholderText(QStringLiteral("For example, Desk"));
    name_->setMinimumHeight(32);
    name_->setAccessibleName(QStringLiteral("Setup name"));
    nameCard->content()->addWidget(name_);
    column->addWidget(nameCard);

    auto* header = new QHBoxLayout();
    auto* windowsTitle = new PlainLabel("Windows to save", this);
    windowsTitle->setFont(headlineFont());
    header->addWidget(windowsTitle);
    header->addStretch();
    refresh_ = new Button("Refresh", {.symbol = "arrow.clockwise"}, this);
    header->addWidget(refresh_);
    column->addLayout(header);

    // Groups the sentence with its button so that sync shows or hides both with one call.
    missingAccess_ = new QWidget(this);
    auto* access = new QVBoxLayout(missingAccess_);
    access->setContentsMargins(0, 0, 0, 0);
    access->setSpacing(8);
    access->addWidget(new SymbolLabel("hand.raised", "Allow window access to continue.",
                                      calloutFont(), Tone::accent, missingAccess_));
    auto* review = new Button("Review permission", {}, missingAccess_);
    access->addWidget(review, 0, Qt::AlignLeft);
    column->addWidget(missingAccess_);
    desktopLine_ = wrappingText("", calloutFont(), this, TextRole::accent);
    column->addWidget(desktopLine_);

    preview_ = new SetupWorkspaceView(this);
    column->addWidget(preview_);
    previewHint_ = wrappingText("Open an app window on a Desktop, then refresh to see it here.",
                                calloutFont(), this);
    column->addWidget(previewHint_);
    leftOut_ = new SymbolLabel("info.circle", "", calloutFont(), Tone::secondary, this);
    column->addWidget(leftOut_);
    profileLine_ = new SymbolLabel("info.circle", "", calloutFont(), Tone::secondary, this);
    column->addWidget(profileLine_);

    preparation_ = new DisclosureGroup("Arrange windows first (optional)", this);
    preparation_->content()->addWidget(desktopPreparation(model_, preparation_));
    column->addWidget(preparation_);

    existing_ = new QWidget(this);
    // The heading added below takes index 0 of this layout and the adopt buttons follow it;
    // existingSetupButtons counts on that.
    existingRows_ = new QVBoxLayout(existing_);
    existingRows_->setContentsMargins(0, 0, 0, 0);
    existingRows_->setSpacing(12);
    auto* existingTitle = new PlainLabel("Already have a setup?", existing_);
    existingTitle->setFont(headlineFont());
    existingRows_->addWidget(existingTitle);
    column->addWidget(existing_);

    // textEdited reports only the user's typing, not setText, so the name that sync writes into
    // the field isn't sent back to the model.
    connect(name_, &QLineEdit::textEdited, this,
            [this](const QString& text) { model_.library().setSetupName(text.toStdString()); });
    connect(refresh_, &QAbstractButton::clicked, this,
            [this] { model_.refresh(OnboardingPreview::renew); });
    connect(review, &QAbstractButton::clicked, this,
            [this] { model_.guide().showOnboardingAccess(); });
}

// Reads the buttons back from the layout, which is the only record of them. The search starts at 1
// to pass over the heading.
std::vector<Button*> SavePage::existingSetupButtons() const {
    std::vector<Button*> buttons;
    for (int index = 1; index < existingRows_->count(); ++index)
        if (auto* button = qobject_cast<Button*>(existingRows_->itemAt(index)->widget()))
            buttons.push_back(button);
    return buttons;
}

void SavePage::sync(const WynfoldModel& model) {
    const auto name = QString::fromStdString(model.library().setupName());
    // setText moves the cursor to the end and drops the undo history, so it runs only when the
    // model's name really differs. Otherwise a sync during typing would throw the cursor out of
    // the middle of a word.
    if (name_->text() != name)
        name_->setText(name);
    const auto preview = model.guide().onboardingPreview();
    const auto& capture = model.guide().onboardingCapture();
    const auto plan =
        savePagePlan({.hasAccessibility = model.picture().hasAccessibility(),
                      .desktopBackendAvailable = model.picture().desktopBackendAvailable(),
                      .displayCount = model.picture().displays().size(),
                      .desktopCount = model.picture().desktopCount(),
                      .hasPreview = preview.has_value(),
                      .canSave = model.guide().canSaveOnboarding(),
                      .omittedApps = capture ? std::optional(capture->omittedApps) : std::nullopt,
                      .unreadableProfileApps = model.picture().unreadableProfileApps(),
                      .unidentifiedProfileApps = model.picture().unidentifiedProfileApps()});
    missingAccess_->setVisible(plan.showsMissingAccess);
    desktopLine_->setVisible(plan.desktopLine.has_value());
    // The text is emptied along with hiding the line, so no old message stays behind in the label.
    desktopLine_->setText(plan.desktopLine.value_or(""));
    preview_->setVisible(plan.showsPreview);
    // Without a preview the view keeps its last content, but the plan has hidden it by then.
    if (preview)
        preview_->present(*preview, model.picture().connectedScreens(),
                          SetupWorkspaceKind::preview);
    previewHint_->setVisible(plan.previewHint.has_value());
    leftOut_->setVisible(plan.leftOutLine.has_value());
    leftOut_->label().setText(plan.leftOutLine.value_or(""));
    profileLine_->setVisible(plan.profileLine.has_value());
    profileLine_->label().setText(plan.profileLine.value_or(""));
    syncExistingSetups(model);
}

void SavePage::syncExistingSetups(const WynfoldModel& model) {
    const auto& setups = model.library().setups();
    existing_->setVisible(!setups.empty());
    auto buttons = existingSetupButtons();
    // Surplus buttons go from the end, so those that stay keep the position their handler
    // captured. Deleting at once also takes the button out of the layout, so the next
    // existingSetupButtons no longer finds it.
    while (buttons.size() > setups.size()) {
        delete buttons.back();
        buttons.pop_back();
    }
    while (buttons.size() < setups.size()) {
        auto* button = new ExistingSetupButton(existing_);
        // Taken before push_back, so it is the index the new button will have: with one button
        // present and three setups, the new ones get 1 and 2.
        const auto position = buttons.size();
        connect(button, &QAbstractButton::clicked, this, [this, position] {
            // The library may have shrunk since the last sync; a click on a button past its end
            // then does nothing.
            if (position < model_.library().setups().size())
                model_.guide().useExistingSetup(model_.library().setups()[position]);
        });
        existingRows_->addWidget(button);
        buttons.push_back(button);
    }
    // Every row is written anew because a removal shifts the setups. If Sofa goes from Desk, Sofa,
    // Travel, the third button is deleted and the second changes to "Use Travel". The cast holds
    // because syncExistingSetups adds only ExistingSetupButton objects after the heading.
    for (std::size_t index = 0; index < setups.size(); ++index)
        static_cast<ExistingSetupButton*>(buttons[index])
            ->present(existingSetupRow(setups[index].name, setups[index].assignments.size(),
                                       model.picture().hasAccessibility()));
}

} // namespace wynfold::ui
