/*
 * Builds the window-access card once and afterwards only changes its texts and visibility. Model
 * state reaches it through ModelSync, which is given sync(); that asks permissionCardPlan() what
 * to show and applies the answer. In the other direction, the buttons and the poll timer call the
 * model and leave the widgets alone. The timer runs between the card's show and hide events.
 * PermissionHelpView places the same card in a scrolling sheet of fixed size.
 */
#include "WynfoldUI/Parts/PermissionCard.h"

#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldUI/Binding/ModelSync.h"
#include "WynfoldUI/Kit/Button.h"
#include "WynfoldUI/Kit/Card.h"
#include "WynfoldUI/Kit/DisclosureGroup.h"
#include "WynfoldUI/Kit/ScrollContent.h"
#include "WynfoldUI/Kit/Symbols.h"
#include "WynfoldUI/Kit/ThemeFollower.h"
#include "WynfoldUI/Parts/PermissionCardPlan.h"
#include "WynfoldUI/Parts/SettingsParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace wynfold::ui {
namespace {

constexpr auto pollInterval = std::chrono::seconds(1);

// A numbered step: the number in a small filled circle, the text beside it.
class NumberedStep final : public QWidget {
public:
    // The left margin of 32 leaves room for the 22 pixel circle and a gap of 10. The number is
    // painted, not a widget, so the layout knows nothing of it.
    NumberedStep(int number, std::string_view text, QWidget* parent)
        : QWidget(parent)
        , number_(number) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(32, 0, 0, 0);
        row->setSpacing(0);
        auto* label = wrappingText(text, calloutFont(), this, TextRole::primary);
        row->addWidget(label, 1);
        // Keeps the circle whole when the text is a single line lower than 22 pixels.
        setMinimumHeight(22);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const auto theme = WynfoldTheme::of(palette());
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme.field);
        // Pinned to the top left, so the number stays beside the first line when the text wraps.
        const QRectF circle(0, 0, 22, 22);
        painter.drawEllipse(circle);
        painter.setPen(theme.primary);
        painter.setFont(captionFont(QFont::Bold));
        painter.drawText(circle, Qt::AlignCenter, QString::number(number_));
    }

private:
    int number_;
};

} // namespace

// The card keeps a reference to the model, which must outlive it. The widgets come first and the
// connections last, because the callbacks use the member pointers set on the way.
PermissionCard::PermissionCard(WynfoldModel& model, RequestButton requestButton, QWidget* parent)
    : QWidget(parent)
    , model_(model)
    , showsRequestButton_(requestButton == RequestButton::shown) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = new Card({.fill = &WynfoldTheme::surface, .radius = 18},
                          {.padding = 24, .spacing = 10}, this);
    outer->addWidget(card);
    auto* column = card->content();
    column->setSpacing(16);

    auto* header = new QHBoxLayout();
    header->setSpacing(12);
    icon_ = new QLabel(card);
    icon_->setFixedSize(26, 26);
    header->addWidget(icon_);
    auto* titles = new QVBoxLayout();
    titles->setSpacing(2);
    auto* title = new PlainLabel("Window access", card);
    title->setFont(headlineFont());
    titles->addWidget(title);
    status_ = new PlainLabel(card);
    status_->setFont(calloutFont());
    useSecondaryText(status_);
    titles->addWidget(status_);
    header->addLayout(titles);
    header->addStretch();
    checkAgain_ = new Button("Check again", {.symbol = "arrow.clockwise"}, card);
    header->addWidget(checkAgain_);
    column->addLayout(header);

    column->addWidget(wrappingText("Window access lets Wynfold read window names and move and "
                                   "resize windows to restore your setups.",
                                   calloutFont(), card, TextRole::primary));

    // Everything needed only while access is missing goes into this one widget, so that sync() can
    // hide the steps, the request button and the help together.
    steps_ = new QWidget(card);
    auto* steps = new QVBoxLayout(steps_);
    steps->setContentsMargins(0, 0, 0, 0);
    steps->setSpacing(12);
    int number = 1;
    for (const char* text :
         {"Start a window manager that follows the EWMH standard, such as openbox, xfwm4 or "
          "KWin, in this X11 session.",
          "Keep it running while Wynfold saves and restores your windows.",
          "Return to Wynfold to continue."})
        steps->addWidget(new NumberedStep(number++, text, steps_));
    // The title stays empty here because it depends on whether a settings tool was found; sync()
    // fills it in.
    request_ = new Button("", {.role = Button::Role::prominent}, steps_);
    steps->addWidget(request_, 0, Qt::AlignLeft);
    help_ = new DisclosureGroup("Help with window access", steps_);
    help_->setTitleFont(calloutFont());
    help_->content()->setSpacing(10);
    help_->content()->addWidget(
        wrappingText("If window access stays missing, check that the window manager runs on the "
                     "display Wynfold opened on, then restart Wynfold. When a launcher or your "
                     "login starts Wynfold, point it at this copy of the program.",
                     calloutFont(), help_, TextRole::primary));
    auto* buttons = new QHBoxLayout();
    auto* reveal = new Button("Show Wynfold in the file manager", {.symbol = "folder"}, help_);
    auto* copy = new Button("Copy app path", {.symbol = "doc.on.doc"}, help_);
    buttons->addWidget(reveal);
    buttons->addWidget(copy);
    buttons->addStretch();
    help_->content()->addLayout(buttons);
    help_->content()->addWidget(
        wrappingText("The path also helps when you add Wynfold to your panel or start it at login.",
                     calloutFont(), help_));
    steps->addWidget(help_);
    column->addWidget(steps_);

    hint_ = new PlainLabel(card);
    hint_->setFont(calloutFont());
    hint_->setWordWrap(true);
    useTextRole(hint_, TextRole::accent);
    column->addWidget(hint_);

    // A theme change repaints the icon without a sync, which is why the last result is kept in
    // granted_.
    followTheme(this, [this](const WynfoldTheme&) { paintIcon(); });
    poll_.setInterval(pollInterval);
    connect(&poll_, &QTimer::timeout, this, [this] { model_.windowAccess().check(); });
    // This button refreshes the model and renews the onboarding preview, while the timer only
    // checks the access.
    connect(checkAgain_, &QAbstractButton::clicked, this,
            [this] { model_.refresh(OnboardingPreview::renew); });
    connect(request_, &QAbstractButton::clicked, this,
            [this] { model_.guide().requestAccessibility(); });
    connect(reveal, &QAbstractButton::clicked, this, [this] { model_.guide().revealCurrentApp(); });
    connect(copy, &QAbstractButton::clicked, this, [this] { model_.guide().copyAppPath(); });
    // Created after all the widgets, since sync() touches nearly every one of them.
    new ModelSync(model_, this, [this](const WynfoldModel& model) { sync(model); });
}

// Sets each part from the plan on every call, whatever it showed before, so it can be called
// repeatedly and in any state.
void PermissionCard::sync(const WynfoldModel& model) {
    const auto plan =
        permissionCardPlan({.hasAccessibility = model.picture().hasAccessibility(),
                            .isBusy = model.status().isBusy(),
                            .showsRequestButton = showsRequestButton_,
                            .canOpenWorkspaceSettings = model.guide().canOpenWorkspaceSettings(),
                            .permissionError = model.guide().permissionError()});
    // Has to be stored before paintIcon(), which picks the symbol and colour from it.
    granted_ = plan.granted;
    paintIcon();
    status_->setText(plan.status);
    checkAgain_->setEnabled(plan.checkAgainEnabled);
    steps_->setVisible(plan.showsSteps);
    // The button sits inside steps_, so it appears only when both are visible; a card made with
    // RequestButton::hidden keeps the steps without it.
    request_->setVisible(plan.showsRequestButton);
    request_->setTitle(plan.requestTitle);
    // The symbol of a button that opens another app, only when it does.
    request_->setSymbol(model.guide().canOpenWorkspaceSettings()
                            ? std::optional<std::string>("arrow.up.forward.app")
                            : std::nullopt);
    // Without a permission error the line is hidden and also emptied, so no old message stays in
    // the label.
    hint_->setVisible(plan.hint.has_value());
    hint_->setText(plan.hint.value_or(""));
}

// The pixmap is made for the device pixel ratio at this moment, so that it is sharp on a scaled
// screen.
void PermissionCard::paintIcon() {
    const auto theme = WynfoldTheme::of(palette());
    icon_->setPixmap(symbolPixmap(granted_ ? "checkmark.shield.fill" : "hand.raised.fill",
                                  granted_ ? theme.mint : theme.accent, 24, devicePixelRatioF()));
}

void PermissionCard::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The first check runs as soon as the card is on screen; the disclosure starts closed.
    help_->setExpanded(false);
    model_.windowAccess().check();
    // The timer first fires a full interval after the start, hence the direct check before it.
    poll_.start();
}

// Without this the timer would go on checking every second for a card nobody sees.
void PermissionCard::hideEvent(QHideEvent* event) {
    poll_.stop();
    QWidget::hideEvent(event);
}

namespace {

// The help's sheet is this size whatever the card's state; the card scrolls inside it.
constexpr QSize helpSize{640, 620};
// Padding on both sides leaves 592 of the sheet's 640 pixels for the card and any scroll bar.
constexpr int helpPadding = 24;
constexpr int helpSpacing = 16;

} // namespace

// The sheet does not close itself: "Done" only emits done(), and whoever placed the view acts on
// it.
PermissionHelpView::PermissionHelpView(WynfoldModel& model, QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(helpPadding, helpPadding, helpPadding, helpPadding);
    column->setSpacing(helpSpacing);
    auto* header = new QHBoxLayout();
    header->setContentsMargins(0, 0, 0, 0);
    auto* title = new PlainLabel("Window access", this);
    title->setFont(title2Font(QFont::DemiBold));
    header->addWidget(title);
    header->addStretch();
    auto* doneButton = new Button("Done", {}, this);
    header->addWidget(doneButton);
    column->addLayout(header);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the content follow the width of the viewport, so the card's texts can wrap to it.
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* inside = new ScrollContent(scroll);
    auto* insideColumn = new QVBoxLayout(inside);
    insideColumn->setContentsMargins(0, 0, 0, 0);
    card_ = new PermissionCard(model, PermissionCard::RequestButton::shown, inside);
    insideColumn->addWidget(card_);
    // Takes up the spare height, so a short card stays at the top instead of being stretched.
    insideColumn->addStretch();
    scroll->setWidget(inside);
    scroll->viewport()->setAutoFillBackground(false);
    // Must follow setWidget(), which turns this property on. With it off here and on the viewport,
    // the background painted by the sheet shows through.
    inside->setAutoFillBackground(false);
    column->addWidget(scroll, 1);
    setFixedSize(helpSize);
    connect(doneButton, &QAbstractButton::clicked, this, &PermissionHelpView::done);
}

void PermissionHelpView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), WynfoldTheme::of(palette()).background);
}

} // namespace wynfold::ui
