/*
 * Builds the feedback form once, then keeps it in step with the draft held by the model. A change
 * made in a control goes through edit(), which hands an altered copy of the draft to the model,
 * and sync() carries the model's draft and notice back into the controls. The message and check
 * box handlers compare with the draft first, so that values which came from the model do not
 * return to it as edits. A click on either hand-off button arms revealNotice_; a notice already on
 * screen is scrolled to at once, a different one by the sync that shows it.
 */
#include "WynfoldUI/Settings/Feedback/FeedbackView.h"

#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldCore/Feedback/FeedbackRecipient.h"
#include "WynfoldUI/Kit/Button.h"
#include "WynfoldUI/Kit/CheckBox.h"
#include "WynfoldUI/Kit/DisclosureGroup.h"
#include "WynfoldUI/Kit/Fonts.h"
#include "WynfoldUI/Kit/QtText.h"
#include "WynfoldUI/Kit/ScrollIntoView.h"
#include "WynfoldUI/Kit/SegmentedPicker.h"
#include "WynfoldUI/Kit/ThemeFollower.h"
#include "WynfoldUI/Kit/WynfoldTheme.h"
#include "WynfoldUI/Parts/SettingsParts.h"
#include "WynfoldUI/Settings/Feedback/FeedbackHandOff.h"
#include "WynfoldUI/Settings/Feedback/MessageField.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <utility>

namespace wynfold::ui {
namespace {

// Room kept below the notice brought into view, so that it does not touch the page's edge.
constexpr int noticeMargin = 16;

// The labels keep the order of allFeedbackKinds, so a segment's index is also the index of its
// kind in that list. indexOf() and the topic handler both depend on this.
std::vector<std::string> topicLabels() {
    std::vector<std::string> labels;
    for (const auto kind : allFeedbackKinds)
        labels.emplace_back(rawValue(kind));
    return labels;
}

// Gives the segment of a kind: the third kind in the list yields 2. A kind that is not in the list
// falls back to 0, the first segment.
int indexOf(FeedbackKind kind) {
    for (std::size_t index = 0; index < allFeedbackKinds.size(); ++index)
        if (allFeedbackKinds[index] == kind)
            return static_cast<int>(index);
    return 0;
}

} // namespace

FeedbackView::FeedbackView(WynfoldModel& model, QWidget* parent)
    : QWidget(parent)
    , model_(model) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(18);

    auto* back = new Button("Help", {.role = Button::Role::plain, .symbol = "chevron.left"}, this);
    column->addWidget(back, 0, Qt::AlignLeft);

    auto* header = new QVBoxLayout();
    header->setSpacing(6);
    title_ = new PlainLabel("Send feedback", this);
    title_->setFont(systemFont(17, QFont::DemiBold));
    header->addWidget(title_);
    // The address is read once, here, for the recipient line, the screenshot note and the
    // visibility of the draft button. sync() does not look at it again.
    const auto& address = model.build().supportAddress;
    recipient_ = wrappingText(feedbackRecipient::recipientLine(address), calloutFont(), this);
    recipient_->setObjectName(QStringLiteral("recipient"));
    recipient_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    header->addWidget(recipient_);
    column->addLayout(header);

    topic_ = new SegmentedPicker(topicLabels(), QStringLiteral("Feedback topic"), this);
    column->addWidget(topic_, 0, Qt::AlignLeft);

    auto* messageBlock = new QVBoxLayout();
    messageBlock->setSpacing(8);
    auto* messageLabel = new PlainLabel("Message", this);
    messageLabel->setFont(calloutFont(QFont::Medium));
    messageBlock->addWidget(messageLabel);
    auto* field = new MessageField(this);
    // The form keeps the inner editor, not the frame around it, since text, change signals and
    // focus all belong to the editor.
    message_ = &field->editor();
    messageBlock->addWidget(field);
    auto* screenshots =
        wrappingText(feedbackRecipient::screenshotNote(address), captionFont(), this);
    screenshots->setObjectName(QStringLiteral("screenshotNote"));
    messageBlock->addWidget(screenshots);
    column->addLayout(messageBlock);

    auto* box = new Card({.fill = &WynfoldTheme::surface, .radius = 12},
                         {.padding = 16, .spacing = 10}, this);
    box->content()->setSpacing(10);
    includeDiagnostics_ = new CheckBox("Include diagnostic details", box);
    box->content()->addWidget(includeDiagnostics_);
    preview_ = new DisclosureGroup("Preview details", box);
    preview_->setTitleFont(captionFont());
    previewText_ = new PlainLabel(preview_);
    auto mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(11);
    previewText_->setFont(mono);
    previewText_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    useSecondaryText(previewText_);
    preview_->content()->addWidget(previewText_);
    box->content()->addWidget(preview_);
    diagnosticsBox_ = box;
    diagnosticsBox_->setObjectName(QStringLiteral("diagnosticsBox"));
    column->addWidget(box);

    auto* actions = new QHBoxLayout();
    actions->setSpacing(12);
    openDraft_ = new Button("Open email draft",
                            {.role = Button::Role::prominent, .symbol = "envelope"}, this);
    openDraft_->setObjectName(QStringLiteral("openDraft"));
    // With no support address the draft button stays hidden, and copying is the one hand-off left.
    openDraft_->setVisible(!address.empty());
    actions->addWidget(openDraft_);
    copy_ = new Button("Copy email", {}, this);
    actions->addWidget(copy_);
    actions->addStretch();
    column->addLayout(actions);

    notice_ = wrappingText("", calloutFont(), this);
    notice_->setObjectName(QStringLiteral("Feedback-status"));
    column->addWidget(notice_);

    connect(back, &QAbstractButton::clicked, this, [this] { model_.feedback().close(); });
    // The segment's index is used directly in allFeedbackKinds. at() throws for an index outside
    // the list: -1, for instance, turns into a huge unsigned value and is refused, not read.
    connect(topic_, &SegmentedPicker::currentIndexChanged, this, [this](int index) {
        edit([index](FeedbackEmail& draft) {
            draft.kind = allFeedbackKinds.at(static_cast<std::size_t>(index));
        });
    });
    // setPlainText() in sync() emits textChanged as well. The text then equals the draft's and the
    // handler stops; without the comparison a sync would count as an edit and clear the notice.
    connect(message_, &QPlainTextEdit::textChanged, this, [this] {
        const auto text = utf8(message_->toPlainText());
        if (text == model_.feedback().feedbackDraft().message)
            return;
        edit([&text](FeedbackEmail& draft) { draft.message = text; });
    });
    // toggled reports changes made by code as well as clicks, so a value that the draft already
    // has is not taken for an edit.
    connect(includeDiagnostics_, &QAbstractButton::toggled, this, [this](bool on) {
        if (on == model_.feedback().feedbackDraft().includeDiagnostics)
            return;
        edit([on](FeedbackEmail& draft) { draft.includeDiagnostics = on; });
    });
    // The flag is set before the hand-off, so that a sync which runs during the call already finds
    // it and can scroll to the new notice.
    connect(openDraft_, &QAbstractButton::clicked, this, [this] {
        revealNotice_ = true;
        openFeedbackDraft(model_, this);
        revealShownNotice();
    });
    connect(copy_, &QAbstractButton::clicked, this, [this] {
        revealNotice_ = true;
        copyFeedbackDraft(model_);
        revealShownNotice();
    });
}

// isVisible() is true only while the form and its parents are shown too, so nothing scrolls for a
// hidden form. revealNotice_ stays set here: if a different notice arrives later, sync() still
// scrolls to it.
void FeedbackView::revealShownNotice() {
    // A notice that reads as it did before the click changes nothing in the model, and no
    // sync follows: it is brought into view here. A new one is, once a sync shows it.
    if (notice_->isVisible())
        scrollIntoView(*notice_, noticeMargin, title_);
}

void FeedbackView::sync(const WynfoldModel& model) {
    const auto& draft = model.feedback().feedbackDraft();
    topic_->setCurrentIndex(indexOf(draft.kind));
    // setPlainText() resets the caret and the undo history, so it runs only where the texts
    // differ. While the user types, the draft already holds the same text and the caret stays
    // where it is.
    if (utf8(message_->toPlainText()) != draft.message)
        message_->setPlainText(qt(draft.message));
    {
        // setChecked() would emit toggled on a change. The blocker holds the check box's signals
        // until the end of this scope.
        const QSignalBlocker quiet(includeDiagnostics_);
        includeDiagnostics_->setChecked(draft.includeDiagnostics);
    }
    // Diagnostics are optional in the draft. Without them the whole box goes, check box and
    // preview included, and the preview text is emptied.
    diagnosticsBox_->setVisible(draft.diagnostics.has_value());
    previewText_->setText(draft.diagnostics ? draft.diagnostics->text : "");
    const auto& notice = model.feedback().feedbackNotice();
    // Stores the new notice and returns that of the previous sync for the comparison below. With a
    // reveal pending, going from none to "A" scrolls, while a further sync with "A" does not.
    const auto shownBefore = std::exchange(shownNotice_, notice);
    notice_->setVisible(notice.has_value());
    notice_->setText(notice.value_or(""));
    // The outcome of "Copy email" or "Open email draft" shows under the buttons, which can sit
    // at the page's foot: it is brought into view, or the click seems to do nothing, and the
    // page's heading stays whole above it, or the page seems to have been left. The mail app's
    // answer comes later, after syncs for other changes of the model.
    if (revealNotice_ && notice && notice != shownBefore) {
        // One click gives at most one scroll from here, so later syncs leave the page where the
        // user has moved it.
        revealNotice_ = false;
        scrollIntoView(*notice_, noticeMargin, title_);
    }
}

void FeedbackView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    message_->setFocus(Qt::OtherFocusReason);
}

// Works on a copy: `change` sets what it needs, the other fields keep their values, and the
// model's own draft stays untouched until the whole copy is handed over.
void FeedbackView::edit(const std::function<void(FeedbackEmail&)>& change) {
    auto draft = model_.feedback().feedbackDraft();
    change(draft);
    model_.feedback().edit(std::move(draft));
}

} // namespace wynfold::ui
