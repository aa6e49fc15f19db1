/*
 * Builds the sheet's rows once, then shows, hides and fills them from a plan worked out anew on
 * each sync. The request, the typed name, the model's state and the last save error go into
 * setupEditorPlan(), and sync() copies the result into the widgets. An update takes one more step:
 * after the first show the model is asked to prepare it, and the preview or the error it then
 * holds is picked up by a later sync. save() runs one model operation, then either accepts the
 * sheet or keeps the error and syncs again.
 */
#include "WynfoldUI/Setups/SetupEditor.h"

#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldUI/Binding/ModelSync.h"
#include "WynfoldUI/Kit/BareRow.h"
#include "WynfoldUI/Kit/Button.h"
#include "WynfoldUI/Kit/Hairline.h"
#include "WynfoldUI/Kit/PlainLabel.h"
#include "WynfoldUI/Kit/QtText.h"
#include "WynfoldUI/Kit/Spinner.h"
#include "WynfoldUI/Kit/StyledLabel.h"
#include "WynfoldUI/Kit/TextStyles.h"
#include "WynfoldUI/Kit/WynfoldMark.h"
#include "WynfoldUI/Kit/WynfoldTheme.h"
#include "WynfoldUI/Parts/SymbolView.h"
#include "WynfoldUI/Setups/SetupUpdatePreviewView.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace wynfold::ui {
namespace {

// Taken off both sides of the sheet's fixed width, this leaves 500 − 2 × 28 = 444 for the rows,
// the width at which full-width text wraps.
constexpr int padding = 28;
constexpr int rowSpacing = 22;

} // namespace

// The order matters twice. name_ is read from request_, so request_ must stay declared before it
// in the class, and the binding comes after buildContent() because its callback uses the widgets
// made there.
SetupEditor::SetupEditor(QWidget* window, WynfoldModel& model, SetupEditorRequest request)
    : Sheet(window, Closing::anyWay)
    , model_(model)
    , request_(std::move(request))
    , name_(initialName(request_)) {
    setWindowTitle(qt(setupEditorWindowTitle(request_)));
    buildContent();
    binding_ = new ModelSync(model_, this, [this](const WynfoldModel& model) { sync(model); });
}

void SetupEditor::buildContent() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(rowSpacing);

    auto* header = new QWidget(this);
    auto* headerRow = bareRow(header, 12);
    headerRow->addWidget(new WynfoldMark(42, header), 0, Qt::AlignVCenter);
    title_ = wrappingStyledLabel("", title2Font(QFont::DemiBold), TextRole::primary, header);
    // Set once, as the request stays the same for the sheet's life; sync() leaves the heading
    // alone.
    title_->setText(request_.title());
    // No alignment: a long name wraps and the row grows with it.
    headerRow->addWidget(title_, 1);
    column->addWidget(header);

    description_ = wrappingStyledLabel("", systemFont(13), TextRole::secondary, this);
    column->addWidget(description_);

    // Each row that comes and goes is wrapped in a widget of its own, so that one setVisible() in
    // sync() takes its icon, text and spacing out of the column together.
    reading_ = new QWidget(this);
    auto* readingRow = bareRow(reading_, 8);
    readingRow->addWidget(new Spinner(14, reading_));
    readingRow->addWidget(
        styledLabel("Reading current windows…", calloutFont(), TextRole::secondary, reading_), 1);
    column->addWidget(reading_);
    previewSlot_ = new QWidget(this);
    auto* slot = new QVBoxLayout(previewSlot_);
    slot->setContentsMargins(0, 0, 0, 0);
    // Hidden until a preview comes: an empty row would still take the column's spacing.
    previewSlot_->hide();
    column->addWidget(previewSlot_);
    updateError_ = wrappingStyledLabel("", calloutFont(), TextRole::secondary, this);
    column->addWidget(updateError_);
    tryAgain_ = new Button("Try again", {}, this);
    // In a dialog, an auto-default button becomes the default while it has focus, and Return would
    // then press it instead of the primary button.
    tryAgain_->setAutoDefault(false);
    // Straight to the model: the sheet is already on screen.
    connect(tryAgain_, &QAbstractButton::clicked, this,
            [this] { model_.library().prepareSetupUpdate(request_); });
    column->addWidget(tryAgain_, 0, Qt::AlignLeft);

    nameSection_ = new QWidget(this);
    auto* nameColumn = new QVBoxLayout(nameSection_);
    nameColumn->setContentsMargins(0, 0, 0, 0);
    nameColumn->setSpacing(8);
    nameColumn->addWidget(
        styledLabel("Setup name", calloutFont(QFont::Medium), TextRole::primary, nameSection_));
    nameField_ = new QLineEdit(nameSection_);
    nameField_->setObjectName(QStringLiteral("nameField"));
    nameField_->setPlaceholderText(QStringLiteral("For example, Desk or Focus"));
    nameField_->setFont(systemFont(13));
    nameField_->setMinimumHeight(30);
    // Filled before textChanged is connected. The other way round, a rename's starting name would
    // call sync() here, while the rows built further down are still null.
    nameField_->setText(qt(name_));
    nameField_->setAccessibleName(QStringLiteral("Setup name"));
    // An edit drops the last save error, which was about the earlier attempt, and syncs at once so
    // that a blank name disables the primary button as the user types.
    connect(nameField_, &QLineEdit::textChanged, this, [this](const QString& text) {
        name_ = utf8(text);
        error_.reset();
        sync(model_);
    });
    nameColumn->addWidget(nameField_);
    column->addWidget(nameSection_);

    screens_ = new QWidget(this);
    auto* screensRow = bareRow(screens_, 6);
    screensRow->addWidget(new SymbolView("display.2", 14, &WynfoldTheme::secondary, screens_));
    screensText_ = styledLabel("", calloutFont(), TextRole::secondary, screens_);
    screensRow->addWidget(screensText_, 1);
    column->addWidget(screens_);

    profileNotice_ = new QWidget(this);
    auto* profileRow = bareRow(profileNotice_, 6);
    profileRow->addWidget(
        new SymbolView("info.circle", 14, &WynfoldTheme::secondary, profileNotice_), 0,
        Qt::AlignTop);
    profileNoticeText_ =
        wrappingStyledLabel("", calloutFont(), TextRole::secondary, profileNotice_);
    profileRow->addWidget(profileNoticeText_, 1);
    column->addWidget(profileNotice_);

    errorRow_ = new QWidget(this);
    auto* errorLayout = bareRow(errorRow_, 6);
    errorLayout->addWidget(
        new SymbolView("exclamationmark.circle", 14, &WynfoldTheme::accent, errorRow_), 0,
        Qt::AlignTop);
    errorText_ = wrappingStyledLabel("", calloutFont(), TextRole::accent, errorRow_);
    errorText_->setObjectName(QStringLiteral("errorText"));
    errorLayout->addWidget(errorText_, 1);
    column->addWidget(errorRow_);

    column->addWidget(new Hairline(this));
    auto* buttons = new QHBoxLayout();
    cancel_ = new Button("Cancel", {}, this);
    cancel_->setObjectName(QStringLiteral("cancelButton"));
    cancel_->setAutoDefault(false);
    connect(cancel_, &QAbstractButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel_);
    buttons->addStretch();
    // Without a title until the first sync(), which takes it from the plan.
    primary_ = new Button("", {.role = Button::Role::prominent}, this);
    primary_->setObjectName(QStringLiteral("primaryButton"));
    // Return anywhere in the sheet presses it, and only while it is enabled.
    primary_->setDefault(true);
    connect(primary_, &QAbstractButton::clicked, this, [this] { save(); });
    buttons->addWidget(primary_);
    column->addLayout(buttons);
}

// Writes both states of every optional row, shown with text or hidden and emptied, so that nothing
// is left over from the plan before. It can run any number of times with the same state.
void SetupEditor::sync(const WynfoldModel& model) {
    plan_ = setupEditorPlan(
        request_, {.name = name_,
                   .isBusy = model.status().isBusy(),
                   .screenCount = static_cast<std::int64_t>(model.picture().displays().size()),
                   .desktopCount = model.picture().desktopCount(),
                   .hasUpdateCapture = model.library().setupUpdateCapture().has_value(),
                   .hasUpdatePreview = model.library().setupUpdatePreview().has_value(),
                   .updateError = model.library().setupUpdateError(),
                   .unreadableProfileApps = model.picture().unreadableProfileApps(),
                   .unidentifiedProfileApps = model.picture().unidentifiedProfileApps(),
                   .error = error_});
    description_->setVisible(plan_.description.has_value());
    description_->setText(plan_.description.value_or(""));
    reading_->setVisible(plan_.showsReading);
    // Passing no preview when the plan hides it also removes a view that is already up.
    showPreview(plan_.showsPreview ? model.library().setupUpdatePreview() : std::nullopt);
    updateError_->setVisible(plan_.updateError.has_value());
    updateError_->setText(plan_.updateError.value_or(""));
    tryAgain_->setVisible(plan_.updateError.has_value());
    nameSection_->setVisible(plan_.showsName);
    screens_->setVisible(plan_.screens.has_value());
    screensText_->setText(plan_.screens.value_or(""));
    profileNotice_->setVisible(plan_.profileNotice.has_value());
    profileNoticeText_->setText(plan_.profileNotice.value_or(""));
    errorRow_->setVisible(plan_.error.has_value());
    errorText_->setText(plan_.error.value_or(""));
    primary_->setTitle(plan_.primaryTitle);
    primary_->setEnabled(plan_.primaryEnabled);
    // Has the layout ask for the button's size again, before fitHeight() measures the column.
    primary_->updateGeometry();
    // An update has no name field: once it can be confirmed, Return and Space go to its button.
    if (request_.mode == SetupEditorRequest::Mode::update && plan_.primaryEnabled &&
        (!focusWidget() || focusWidget() == cancel_))
        primary_->setFocus();
    // Last, because the rows shown and the texts set above decide the height.
    fitHeight();
}

// Replaces the preview's view only when the preview differs by value from the one shown. Syncs for
// other reasons, such as a change of the busy state, thus keep the view and the scroll position of
// its box. A first preview builds a view, an equal one returns early, and none deletes the view
// and hides the slot.
void SetupEditor::showPreview(const std::optional<SetupUpdatePreview>& preview) {
    if (preview == shownPreview_)
        return;
    shownPreview_ = preview;
    // Deleted at once rather than later: the old view leaves the slot's layout here, so the height
    // measured at the end of sync() never counts two views.
    delete preview_;
    preview_ = nullptr;
    if (preview) {
        preview_ = new SetupUpdatePreviewView(*preview, previewSlot_);
        previewSlot_->layout()->addWidget(preview_);
        // At once, so that the sheet's height counts it.
        preview_->show();
    }
    previewSlot_->setVisible(preview.has_value());
}

// Locks the sheet to the size its content needs now, so it has to run again after each change of
// rows or text. Here width is the class's constant, which hides QWidget::width().
void SetupEditor::fitHeight() {
    // 500 wide, as tall as the content at that width.
    auto* column = layout();
    // Applies pending layout changes first; otherwise the height could be that of the rows as they
    // were.
    column->activate();
    // Wrapped labels grow taller as they get narrower, so the height is asked for at the sheet's
    // width; the plain size hint serves only when no row depends on width.
    const int height = column->hasHeightForWidth() ? column->totalHeightForWidth(width)
                                                   : column->totalSizeHint().height();
    setFixedSize(width, height);
}

void SetupEditor::save() {
    // The row's sentence when the save did not happen; the model leaves the refusal to the sheet.
    std::optional<std::string> error;
    // The busy state is read from the model now, not from the last plan, so a call that arrives
    // while the model is busy does nothing and leaves the sheet open.
    switch (saveOperation(request_, name_, model_.status().isBusy())) {
    case SaveOperation::none:
        return;
    case SaveOperation::update:
        if (const auto updated = model_.library().confirmSetupUpdate(request_); !updated)
            error = saveFailure(updated.error());
        break;
    case SaveOperation::rename:
        // The setup can be dereferenced because saveOperation() answers rename only when the
        // request carries one.
        if (const auto renamed = model_.library().renameSetup(request_.setup->id, name_); !renamed)
            error = saveFailure(renamed.error());
        break;
    case SaveOperation::create:
        if (const auto saved = model_.library().saveSetup(name_); !saved)
            error = saveFailure(saved.error());
        break;
    // No model call here: the sentence alone goes to the error row.
    case SaveOperation::setupUnavailable:
        error = std::string(setupUnavailable);
        break;
    }
    // No error means that the operation went through, and only then does the sheet close.
    if (!error) {
        accept();
        return;
    }
    // Stored before the sync, which reads it into the plan. It stays in the row until the name is
    // edited or another failed save replaces it.
    error_ = std::move(error);
    sync(model_);
}

void SetupEditor::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), WynfoldTheme::of(palette()).background);
}

// Fits the height on every show, but runs the rest once: a show event also comes when a minimized
// window is restored, and that must not move the focus or read the windows again. The delayed call
// is tied to the sheet, so it is dropped if the sheet is destroyed first.
void SetupEditor::showEvent(QShowEvent* event) {
    Sheet::showEvent(event);
    fitHeight();
    if (prepared_)
        return;
    prepared_ = true;
    if (request_.mode != SetupEditorRequest::Mode::update) {
        nameField_->setFocus();
        return;
    }
    // Once the sheet is on screen, so that it shows while the windows are read.
    QTimer::singleShot(0, this, [this] { model_.library().prepareSetupUpdate(request_); });
}

} // namespace wynfold::ui
