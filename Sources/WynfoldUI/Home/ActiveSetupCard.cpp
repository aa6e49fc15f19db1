/*
 * Builds its widgets once and afterwards only shows, hides and refills them. The constructor
 * assembles header, notice and progress block, connects the buttons and presents an empty plan.
 * From then on present() is the way in for data: it stores the plan and applies it to each part.
 * Clicks go the other way, through the callbacks in actions_, and Restore and Update take the
 * setup's id from the stored plan.
 */
#include "WynfoldUI/Home/ActiveSetupCard.h"

#include "WynfoldUI/Home/HomeVantrelMark.h"
#include "WynfoldUI/Kit/BareRow.h"
#include "WynfoldUI/Kit/Button.h"
#include "WynfoldUI/Kit/ElidedLabel.h"
#include "WynfoldUI/Kit/Fonts.h"
#include "WynfoldUI/Kit/Hairline.h"
#include "WynfoldUI/Kit/ThemeFollower.h"
#include "WynfoldUI/Parts/RestoreProgressBlock.h"
#include "WynfoldUI/Parts/SymbolView.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace wynfold::ui {
namespace {

// Colours are named by pointers to theme members instead of fixed values, so the look is not tied
// to one theme.
Card::Look cardLook() {
    return {.fill = &WynfoldTheme::surface,
            .edge = Card::Edge{&WynfoldTheme::cardEdge},
            .trailingTint = &WynfoldTheme::activeGlow,
            .radius = 18};
}

// The label starts empty, and present() supplies its text.
PlainLabel* wrapped(const QFont& font, QWidget* parent) {
    auto* label = styledLabel("", font, TextRole::secondary, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

// The mark is created in the initializer list because buildHeader() places it in its layout. The
// two build methods also create the buttons that are connected below, so they have to run before
// the connect calls.
ActiveSetupCard::ActiveSetupCard(platform::MonotonicClock& clock, Actions actions, QWidget* parent)
    : Card(cardLook(), {.padding = 24}, parent)
    , actions_(std::move(actions))
    , mark_(new HomeVantrelMark(clock, this)) {
    content()->setSpacing(18);
    content()->addWidget(buildHeader());
    noticeDivider_ = new Hairline(this);
    content()->addWidget(noticeDivider_);
    content()->addWidget(buildNotice());
    progressDivider_ = new Hairline(this);
    content()->addWidget(progressDivider_);
    progress_ = new RestoreProgressBlock(
        RestoreProgressBlock::Placement::inCard, [this] { actions_.stop(); }, this);
    content()->addWidget(progress_);

    // The id is read from plan_ at the moment of the click, so this one connection serves
    // whichever setup was presented last. Without a setup the click does nothing.
    connect(restore_, &QAbstractButton::clicked, this, [this] {
        if (plan_.setupID)
            actions_.restore(*plan_.setupID);
    });
    connect(update_, &QAbstractButton::clicked, this, [this] {
        if (plan_.setupID)
            actions_.update(*plan_.setupID);
    });
    // The callbacks are called without a check, so the owner has to fill in each of them; calling
    // an empty std::function throws std::bad_function_call.
    connect(save_, &QAbstractButton::clicked, this, [this] { actions_.save(); });
    connect(allowAccess_, &QAbstractButton::clicked, this, [this] { actions_.allowAccess(); });
    // Presenting the default plan hides status, notice, progress and the setup's buttons, so the
    // card is consistent before the first real plan arrives.
    present(plan_);
}

// Lays out a text column that takes the spare width, with the mark at a fixed size to its right.
// The column holds the widgets for both states of the card, with and without a setup, and
// present() decides which are seen.
QWidget* ActiveSetupCard::buildHeader() {
    auto* header = new QWidget(this);
    auto* layout = bareRow(header, 24);
    auto* column = new QWidget(header);
    auto* stack = new QVBoxLayout(column);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(12);

    auto* captionRow = new QWidget(column);
    auto* captionLayout = bareRow(captionRow, 5);
    captionSymbol_ = new SymbolView("checkmark.circle.fill", 11, &WynfoldTheme::mint, captionRow);
    // Mint over an active setup, accent over the invitation.
    caption_ = styledLabel("", systemFont(10, QFont::DemiBold, 1.1), TextRole::accent, captionRow);
    captionLayout->addWidget(captionSymbol_);
    captionLayout->addWidget(caption_);
    captionLayout->addStretch();
    stack->addWidget(captionRow);

    title_ = new ElidedLabel(2, column);
    title_->setFont(systemFont(28, QFont::DemiBold, -0.5));
    stack->addWidget(title_);

    statusRow_ = new QWidget(column);
    auto* statusLayout = bareRow(statusRow_, 6);
    statusSymbol_ = new SymbolView("checkmark", 14, &WynfoldTheme::secondary, statusRow_);
    status_ = wrapped(calloutFont(), statusRow_);
    statusLayout->addWidget(statusSymbol_, 0, Qt::AlignTop | Qt::AlignLeft);
    statusLayout->addWidget(status_, 1);
    stack->addWidget(statusRow_);

    explanation_ = wrapped(calloutFont(), column);
    stack->addWidget(explanation_);

    buttonRow_ = new QWidget(column);
    auto* buttons = bareRow(buttonRow_, 10);
    buttons->setContentsMargins(0, 4, 0, 0);
    restore_ = new Button(
        "Restore", {.role = Button::Role::prominent, .symbol = "arrow.uturn.backward"}, buttonRow_);
    restore_->setObjectName(QStringLiteral("restoreButton"));
    update_ = new Button("Update setup", {.symbol = "arrow.clockwise"}, buttonRow_);
    update_->setToolTip(QStringLiteral("Review the current window layout before updating "
                                       "this setup"));
    // This button needs no member: it is connected on the spot, and its visibility follows
    // buttonRow_.
    auto* view =
        new Button("View setup", {.role = Button::Role::plain, .font = calloutFont()}, buttonRow_);
    connect(view, &QAbstractButton::clicked, this, [this] { actions_.viewSetup(); });
    buttons->addWidget(restore_);
    buttons->addWidget(update_);
    buttons->addWidget(view);
    buttons->addStretch();
    stack->addWidget(buttonRow_);

    // The save button sits in the column and not in buttonRow_, because it is shown exactly when
    // that row is hidden.
    save_ = new Button("", {.role = Button::Role::prominent, .symbol = "plus"}, column);
    save_->setObjectName(QStringLiteral("saveButton"));
    stack->addSpacing(4);
    stack->addWidget(save_, 0, Qt::AlignLeft);

    layout->addWidget(column, 1, Qt::AlignVCenter);
    mark_->setFixedSize(160, 138);
    layout->addWidget(mark_, 0, Qt::AlignVCenter);
    return header;
}

// One row serves both notices. The symbol and text form a group that takes the spare width, which
// keeps the access button at the right edge.
QWidget* ActiveSetupCard::buildNotice() {
    notice_ = new QWidget(this);
    auto* layout = bareRow(notice_, 12);
    auto* label = new QWidget(notice_);
    auto* labelLayout = bareRow(label, 6);
    noticeSymbol_ = new SymbolView("hand.raised", 13, &WynfoldTheme::secondary, label);
    noticeText_ = wrapped(captionFont(), label);
    labelLayout->addWidget(noticeSymbol_, 0, Qt::AlignVCenter);
    labelLayout->addWidget(noticeText_, 1);
    allowAccess_ = new Button("Allow access", {.size = Button::Size::small}, notice_);
    layout->addWidget(label, 1);
    layout->addWidget(allowAccess_, 0, Qt::AlignVCenter);
    return notice_;
}

Button& ActiveSetupCard::stopButton() const {
    return progress_->stopButton();
}

QProgressBar& ActiveSetupCard::progressBar() const {
    return progress_->progressBar();
}

// Sets the visibility of each optional part on every call, so a part shown for an earlier plan
// does not linger when the new one lacks it.
void ActiveSetupCard::present(const ActiveSetupPlan& plan) {
    // The constructor passes plan_ itself, so `plan` and plan_ can be the same object here.
    plan_ = plan;
    const bool hasSetup = plan.setupID.has_value();
    captionSymbol_->setVisible(hasSetup);
    caption_->setText(plan.caption);
    useTextRole(caption_, hasSetup ? TextRole::mint : TextRole::accent);
    title_->setText(plan.title);
    statusRow_->setVisible(plan.status.has_value());
    // Without a status the old text stays in the label, unseen because its row is hidden.
    if (plan.status) {
        status_->setText(plan.status->text);
        statusSymbol_->setVisible(plan.status->symbol.has_value());
        // The symbol is optional within the status: "Matches saved setup" brings a checkmark,
        // while "Window access is needed" brings none and leaves the text alone in the row.
        if (plan.status->symbol)
            statusSymbol_->setSymbol(*plan.status->symbol, &WynfoldTheme::secondary);
    }
    explanation_->setVisible(plan.explanation.has_value());
    explanation_->setText(plan.explanation.value_or(""));
    buttonRow_->setVisible(hasSetup);
    restore_->setEnabled(plan.restoreEnabled);
    restore_->setToolTip(plainToolTip(plan.restoreToolTip));
    update_->setEnabled(plan.updateEnabled);
    save_->setVisible(!hasSetup);
    save_->setTitle(plan.saveTitle);
    save_->setEnabled(plan.saveEnabled);
    // The title's length varies, as between "Save current setup" and "Save your first setup", so
    // the layout is told to ask for the button's size again.
    save_->updateGeometry();

    // The access notice comes with a divider and a button; the Desktop-movement one with
    // neither.
    const bool accessNotice = plan.notice == ActiveSetupPlan::Notice::windowAccess;
    noticeDivider_->setVisible(accessNotice);
    notice_->setVisible(plan.notice != ActiveSetupPlan::Notice::none);
    noticeSymbol_->setSymbol(accessNotice ? "hand.raised" : "info.circle",
                             &WynfoldTheme::secondary);
    noticeText_->setText(plan.noticeText);
    allowAccess_->setVisible(accessNotice);

    // The divider and the block appear and vanish together. The block is refilled only when there
    // is progress to show; otherwise it keeps its last content while hidden.
    progressDivider_->setVisible(plan.progress.has_value());
    progress_->setVisible(plan.progress.has_value());
    if (plan.progress)
        progress_->present(*plan.progress);
}

} // namespace wynfold::ui
