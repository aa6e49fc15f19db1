/*
 * Runs the sheet in which the user settles open questions before a restore goes on: which screen,
 * which profile and which window to use. The model's review session supplies a request; sync
 * notices a new one and showRequest builds the sections for it, while apply writes the current
 * state into the existing widgets. Each picker changes choices_ through edit, which calls apply
 * again, so the texts, the warning and the buttons all follow from one freshly computed plan_. The
 * sheet ends through pressPrimary, which answers the session, or through cancelRestore, which
 * stops the restore.
 */
#include "WynfoldUI/Review/RestoreReviewDialog.h"

#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldUI/Binding/ModelSync.h"
#include "WynfoldUI/Kit/Button.h"
#include "WynfoldUI/Kit/PlainLabel.h"
#include "WynfoldUI/Kit/Symbols.h"
#include "WynfoldUI/Kit/ThemeFollower.h"
#include "WynfoldUI/Kit/WynfoldMark.h"
#include "WynfoldUI/Kit/WynfoldTheme.h"
#include "WynfoldUI/Parts/SettingsParts.h"
#include "WynfoldUI/Review/ReviewPicker.h"
#include "WynfoldUI/Review/ReviewTextStyles.h"
#include "WynfoldUI/Review/ScreenIdentification.h"
#include "WynfoldUI/Review/WindowChoiceRow.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace wynfold::ui {
namespace {

// The most the scroll area may take in height; the constructor sets it as the maximum and
// showRequest caps the minimum with it.
constexpr int scrollHeight = 440;

// A symbol drawn in `color` of the theme, redrawn when the appearance turns.
QLabel* symbol(std::string_view name, QColor WynfoldTheme::*color, int size, QWidget* parent) {
    auto* image = new QLabel(parent);
    image->setFixedSize(size, size);
    // The name is copied into a std::string because the callback can run long after the caller's
    // view has ended. `color` is a pointer to a member, so each run reads the same colour slot
    // from whichever theme is passed in.
    followTheme(image, [image, name = std::string(name), color, size](const WynfoldTheme& theme) {
        image->setPixmap(symbolPixmap(name, theme.*color, size, image->devicePixelRatioF()));
    });
    return image;
}

// A section's headline with its symbol in front.
QWidget* headline(std::string_view title, std::string_view symbolName, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(symbol(symbolName, &WynfoldTheme::primary, 16, row));
    auto* label = wrappingText(title, review::headlineFont(), row, TextRole::primary);
    label->setWordWrap(false);
    layout->addWidget(label);
    layout->addStretch();
    return row;
}

// Gives `widget` a column without margins, so nested sections and entries line up at the same left
// edge and only `spacing` separates their lines.
QVBoxLayout* stack(QWidget* widget, int spacing) {
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

} // namespace

// The scroll area's content for one request; rebuilt when the request changes.
struct RestoreReviewDialog::Sections {
    QWidget* content = nullptr;
    // The pickers are kept with their ids and not with plan rows, because apply computes a new
    // plan each time and must look up the matching row in it. All pointers here are non-owning:
    // the widgets belong to `content`, which the scroll area owns.
    std::vector<std::pair<std::string, ReviewPicker*>> screenPickers; // by saved screen id
    std::vector<std::pair<std::uint32_t, ReviewPicker*>> profilePickers;
    std::vector<WindowChoiceRow*> rows;
    QWidget* duplicateWarning = nullptr;
};

// Builds the frame that stays the same for every request. The title, subtitle and buttons start
// empty and get their texts in apply. sections_ starts as an empty set and not as null, so
// screenPickers and windowRows work before the first request has arrived.
RestoreReviewDialog::RestoreReviewDialog(QWidget* window, WynfoldModel& model)
    : Sheet(window, Closing::ownButtonsOnly)
    , model_(model)
    , identification_(new ScreenIdentification(model, this))
    , title_(wrappingText("", review::titleFont(), this, TextRole::primary))
    , subtitle_(wrappingText("", review::calloutFont(), this))
    , scroll_(new QScrollArea(this))
    , sections_(std::make_unique<Sections>())
    , leftOut_(wrappingText("", review::captionFont(), this))
    , cancel_(new Button("", {}, this))
    , checkAgain_(new Button("", {}, this))
    , primary_(new Button("", {.role = Button::Role::prominent}, this)) {
    setWindowTitle(QStringLiteral("Review restore"));
    setFixedWidth(width);
    identification_->setObjectName(QStringLiteral("screenIdentification"));
    cancel_->setObjectName(QStringLiteral("cancelButton"));
    checkAgain_->setObjectName(QStringLiteral("checkAgainButton"));
    primary_->setObjectName(QStringLiteral("primaryButton"));
    // The dialog's own background is the page's, which the application's palette holds: a colour
    // of its own would keep the sheet in the appearance it opened in.

    auto* layout = new QVBoxLayout(this);
    // showRequest subtracts these side margins when it computes the content's width, so the two
    // numbers must change together.
    layout->setContentsMargins(28, 28, 28, 28);
    layout->setSpacing(20);

    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    header->addWidget(new WynfoldMark(42, this));
    auto* heading = new QVBoxLayout;
    heading->setSpacing(4);
    heading->addWidget(title_);
    heading->addWidget(subtitle_);
    header->addLayout(heading, 1);
    layout->addLayout(header);

    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Kept visible at all times so that the content's width does not depend on its height;
    // showRequest relies on this when it subtracts the bar's width.
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll_->setMaximumHeight(scrollHeight);
    scroll_->viewport()->setAutoFillBackground(false);
    layout->addWidget(scroll_);
    layout->addWidget(leftOut_);
    layout->addWidget(divider(this));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cancel_);
    buttons->addWidget(checkAgain_);
    buttons->addStretch();
    buttons->addWidget(primary_);
    layout->addLayout(buttons);
    primary_->setDefault(true); // Return
    connect(cancel_, &QAbstractButton::clicked, this, [this] { cancelRestore(); });
    connect(checkAgain_, &QAbstractButton::clicked, this, [this] { checkAgain(); });
    connect(primary_, &QAbstractButton::clicked, this, [this] { pressPrimary(); });

    // Made last, because sync leads to apply, which writes to the widgets created above.
    binding_ = new ModelSync(model_, this, [this](const WynfoldModel& model) { sync(model); });
}

// Defined here because destroying sections_ needs the complete Sections type, which exists only in
// this source.
RestoreReviewDialog::~RestoreReviewDialog() = default;

void RestoreReviewDialog::flush() {
    binding_->flush();
}

// Decides between rebuilding and refreshing. The sections are rebuilt only when the request's id
// or revision differs from the one shown; in other cases apply alone runs, which is how a change
// of the checking state reaches the buttons without disturbing the pickers.
void RestoreReviewDialog::sync(const WynfoldModel& model) {
    const auto& session = model.restoreState().restoreReview();
    if (!session)
        return; // the main window closes the dialog
    const auto& request = session->request();
    if (!request_ || request.id != request_->id || request.revision != request_->revision)
        showRequest(request);
    apply();
}

// Starts over for a new request: edits made to the previous one are dropped in favour of
// request.initial. The plan is computed before any widget because it decides which sections exist.
// The pickers get their options and selections only in apply, which must therefore follow, as it
// does in sync.
void RestoreReviewDialog::showRequest(const RestoreReviewRequest& request) {
    request_ = request;
    choices_ = request.initial;
    plan_ = reviewSheetPlan(*request_, choices_, isChecking());

    auto fresh = std::make_unique<Sections>();
    // Has no parent until the scroll area takes it over at the end, so the old content stays in
    // place while the new one is being built.
    fresh->content = new QWidget;
    auto* content = new QVBoxLayout(fresh->content);
    content->setContentsMargins(0, 0, 8, 0);
    content->setSpacing(22);
    auto* parent = fresh->content;

    if (plan_.showsScreens) {
        auto* section = new QWidget(parent);
        auto* column = stack(section, 12);
        auto* top = new QHBoxLayout;
        top->addWidget(headline("Screens", "display.2", section), 1);
        auto* identify = new Button("Identify screens", {.size = Button::Size::small}, section);
        connect(identify, &QAbstractButton::clicked, this,
                [this] { identification_->identifyScreens(); });
        top->addWidget(identify);
        column->addLayout(top);
        column->addWidget(
            wrappingText("Screen choices are remembered for this screen combination. "
                         "Desktop groups stay separate, even when they share a screen.",
                         review::calloutFont(), section));
        for (const auto& screen : plan_.screens) {
            auto* entry = new QWidget(section);
            auto* lines = stack(entry, 5);
            lines->addWidget(wrappingText(screen.name, review::calloutFont(QFont::Medium), entry,
                                          TextRole::primary));
            auto* picker = new ReviewPicker(screen.pickerLabel, entry);
            // The id is copied into the callback: `screen` refers into plan_, and the edit that
            // the callback starts ends in apply, which replaces plan_.
            connect(picker, &ReviewPicker::picked, this,
                    [this, id = screen.id](const std::string& value) {
                        edit([&](RestoreChoices& choices) { selectScreen(choices, id, value); });
                    });
            lines->addWidget(picker);
            // Set once here and not revisited by apply. Enabling the scroll area again after a
            // check does not undo it, because Qt keeps a widget disabled that was disabled
            // explicitly.
            if (screen.locked) {
                picker->setEnabled(false);
                lines->addWidget(wrappingText("Already restoring to this screen.",
                                              review::captionFont(), entry));
            }
            fresh->screenPickers.emplace_back(screen.id, picker);
            column->addWidget(entry);
        }
        content->addWidget(section);
    }

    if (!plan_.unavailableApps.empty()) {
        auto* section = new QWidget(parent);
        auto* column = stack(section, 8);
        column->addWidget(headline("Windows unavailable", "macwindow.badge.plus", section));
        for (const auto& app : plan_.unavailableApps) {
            // An app named Notes with a count of 3 reads "Notes · 3 windows", and with a count of
            // 1 "Notes · 1 window".
            column->addWidget(wrappingText(app.name + " · " + std::to_string(app.count) +
                                               (app.count == 1 ? " window" : " windows"),
                                           review::calloutFont(), section, TextRole::primary));
            if (app.detail)
                column->addWidget(wrappingText(*app.detail, review::captionFont(), section));
        }
        column->addWidget(wrappingText("Open any missing windows, then check again. You can also "
                                       "continue without them.",
                                       review::calloutFont(), section));
        content->addWidget(section);
    }

    if (!plan_.profiles.empty()) {
        auto* section = new QWidget(parent);
        auto* column = stack(section, 10);
        column->addWidget(wrappingText(plan_.profilesHeading, review::headlineFont(), section,
                                       TextRole::primary));
        column->addWidget(wrappingText("Choose the profile for each saved window. Wynfold will "
                                       "remember it.",
                                       review::calloutFont(), section));
        for (const auto& profile : plan_.profiles) {
            auto* entry = new QWidget(section);
            auto* lines = stack(entry, 5);
            auto* title =
                wrappingText(profile.title, review::calloutFont(), entry, TextRole::primary);
            title->setWordWrap(false);
            lines->addWidget(title);
            auto* picker = new ReviewPicker(plan_.profilePickerName, entry);
            // Unlike a screen choice, a profile choice is worked out with the request at hand, so
            // the callback reads request_ at the time of the pick. The id is copied for the same
            // reason as with the screens.
            connect(picker, &ReviewPicker::picked, this,
                    [this, id = profile.id](const std::string& directory) {
                        edit([&](RestoreChoices& choices) {
                            selectProfile(choices, *request_, id, directory);
                        });
                    });
            lines->addWidget(picker);
            fresh->profilePickers.emplace_back(profile.id, picker);
            column->addWidget(entry);
        }
        content->addWidget(section);
    }

    if (!plan_.windows.empty()) {
        content->addWidget(divider(parent));
        auto* section = new QWidget(parent);
        auto* column = stack(section, 12);
        column->addWidget(headline("Windows", "macwindow", section));
        column->addWidget(wrappingText(plan_.windowsIntro, review::calloutFont(), section));
        for (const auto& assignment : plan_.windows) {
            auto* row = new WindowChoiceRow(assignment.id, section);
            // The row passes its own saved window id along with the value, so nothing from the
            // plan has to be captured.
            connect(row, &WindowChoiceRow::picked, this,
                    [this](std::uint32_t id, const std::string& value) {
                        edit([&](RestoreChoices& choices) { selectWindow(choices, id, value); });
                    });
            fresh->rows.push_back(row);
            column->addWidget(row);
        }
        content->addWidget(section);
    }

    // Built for every request, with or without duplicates, because edits can bring a duplicate
    // about or clear it later; apply only switches its visibility.
    auto* warning = new QWidget(parent);
    auto* warningLine = new QHBoxLayout(warning);
    warningLine->setContentsMargins(0, 0, 0, 0);
    warningLine->setSpacing(6);
    warningLine->addWidget(symbol("exclamationmark.circle", &WynfoldTheme::accent, 14, warning), 0,
                           Qt::AlignTop);
    auto* warningText =
        wrappingText("A window is selected more than once. Choose a different window "
                     "or skip that entry.",
                     review::calloutFont(), warning, TextRole::primary);
    useTextRole(warningText, TextRole::accent);
    warningLine->addWidget(warningText, 1);
    fresh->duplicateWarning = warning;
    content->addWidget(warning);
    content->addStretch();

    // The old content may hold the picker whose choice led here; it goes after this event.
    if (auto* old = scroll_->takeWidget())
        old->deleteLater();
    // setWidget destroys a widget that is still set, immediately. Taking the old one out first is
    // what lets its deletion wait until the running event is over.
    scroll_->setWidget(fresh->content);
    // Must come after setWidget, which turns the background filling on for the widget it is given.
    fresh->content->setAutoFillBackground(false);
    // The area grows with its content up to its limit, then scrolls.
    const auto contentWidth = width - 2 * 28 - scroll_->verticalScrollBar()->sizeHint().width();
    // The wrapped texts need a width before their height is known, so the height is computed for
    // the sheet's fixed width less its margins and scroll bar. Content 300 px high gives a minimum
    // of 300; content 600 px high gives 440 and scrolls.
    scroll_->setMinimumHeight(
        std::min(scrollHeight, fresh->content->layout()->totalHeightForWidth(contentWidth)));
    // From here on apply reaches only the new pickers; the old ones may still exist until their
    // deferred deletion, but nothing in sections_ points at them.
    sections_ = std::move(fresh);
}

// Computes the whole plan anew from the request, the choices and the checking state, then writes
// all of it to the widgets. No widget is updated on its own elsewhere, so what the sheet shows
// cannot lag behind choices_. It creates and removes no pickers or rows; that is left to
// showRequest.
void RestoreReviewDialog::apply() {
    if (!request_)
        return;
    plan_ = reviewSheetPlan(*request_, choices_, isChecking());
    title_->setText(plan_.title);
    subtitle_->setText(plan_.subtitle);
    // Locks the choices while a check runs, so they stay as they were handed to the session.
    scroll_->setEnabled(!plan_.checking);
    for (const auto& [id, picker] : sections_->screenPickers) {
        // The row is used without a test for "not found". reviewSheetPlan must therefore return,
        // for one request, a row for each id it returned when showRequest built the pickers,
        // whatever the choices are by now. The same holds for the profiles and windows below.
        const auto row = std::ranges::find(plan_.screens, id, &ReviewScreenRow::id);
        picker->show(plan_.screenOptions, row->selection);
    }
    for (const auto& [id, picker] : sections_->profilePickers) {
        const auto row = std::ranges::find(plan_.profiles, id, &ReviewProfileRow::id);
        picker->show(plan_.profileOptions, row->selection);
    }
    for (auto* row : sections_->rows) {
        const auto assignment =
            std::ranges::find(plan_.windows, row->savedWindowID(), &SavedAssignment::id);
        // Every row gets a new plan after each edit, not just the one that was changed, because a
        // row's plan is computed from all the choices together.
        row->show(windowChoicePlan(*assignment, *request_, choices_));
    }
    sections_->duplicateWarning->setVisible(plan_.showsDuplicateWarning);
    leftOut_->setVisible(plan_.leftOutNote.has_value());
    leftOut_->setText(plan_.leftOutNote.value_or(""));
    cancel_->setTitle(plan_.cancelTitle);
    checkAgain_->setTitle(plan_.checkAgainTitle);
    checkAgain_->setEnabled(plan_.checkAgainEnabled);
    checkAgain_->setBusy(plan_.checking);
    primary_->setTitle(plan_.primaryTitle);
    primary_->setEnabled(plan_.primaryEnabled);
}

// Asks the model each time and keeps no copy. Without a session the answer is false, so a sheet
// whose review has ended does not count as checking.
bool RestoreReviewDialog::isChecking() const {
    const auto& session = model_.restoreState().restoreReview();
    return session && session->isChecking();
}

// The one way in which the pickers change choices_. Calling apply right after the change keeps the
// duplicate warning and the primary button in step with it.
void RestoreReviewDialog::edit(const std::function<void(RestoreChoices&)>& change) {
    change(choices_);
    apply();
}

// Finishes with Accepted although the user cancelled: closeEvent takes that result as a sign that
// the outcome is settled, and would otherwise cancel a second time.
void RestoreReviewDialog::cancelRestore() {
    // Stops the running restore and takes the request away, which cancels its session.
    model_.restorer().stopRestore();
    done(QDialog::Accepted);
}

void RestoreReviewDialog::checkAgain() {
    // The dialog stays open and reads "Checking windows…" until the restore asks anew.
    if (const auto& session = model_.restoreState().restoreReview())
        session->checkAgain(choices_);
}

void RestoreReviewDialog::pressPrimary() {
    // Repeats the test behind the button's enabled state, so a call that does not come from a
    // click cannot answer with unfinished choices or without a request.
    if (!plan_.primaryEnabled || !request_)
        return;
    // Here the profiles chosen so far go back to the session for another check, and the sheet
    // stays open in place of giving a final answer.
    if (plan_.primary == ReviewSheetPlan::Primary::checkWithProfiles) {
        checkAgain();
        return;
    }
    // The choices are moved into finishedChoices and replaced by what it returns, so choices_
    // holds the final version when it is handed to the session.
    choices_ = finishedChoices(*request_, std::move(choices_));
    // The session is reached through the restore state, so it gets its answer before closeReview
    // is called on that state.
    if (const auto& session = model_.restoreState().restoreReview())
        session->answer(choices_);
    model_.restoreState().closeReview();
    done(QDialog::Accepted);
}

// QDialog's own reject would merely hide the sheet and leave the restore waiting for an answer, so
// dismissing it this way takes the same path as the cancel button.
void RestoreReviewDialog::reject() {
    cancelRestore();
}

// Lets the close through once the outcome is settled or the sheet is already hidden. Any other
// close request, such as one from the window system, is refused as an event and turned into a
// cancel, which then closes the sheet through done.
void RestoreReviewDialog::closeEvent(QCloseEvent* event) {
    if (result() == QDialog::Accepted || !isVisible()) {
        Sheet::closeEvent(event);
        return;
    }
    event->ignore();
    cancelRestore();
}

void RestoreReviewDialog::hideEvent(QHideEvent* event) {
    // Labels shown by "Identify screens" never outlive the dialog.
    identification_->cancel();
    Sheet::hideEvent(event);
}

// The pickers come in the order of the plan's screens. The list is empty before the first request
// and when the request shows no screens, and its pointers are good only until the next request
// replaces the sections.
std::vector<ReviewPicker*> RestoreReviewDialog::screenPickers() const {
    std::vector<ReviewPicker*> pickers;
    for (const auto& [id, picker] : sections_->screenPickers)
        pickers.push_back(picker);
    return pickers;
}

std::vector<WindowChoiceRow*> RestoreReviewDialog::windowRows() const {
    return sections_->rows;
}

} // namespace wynfold::ui
