/*
 * Builds a dialog from its Content: symbol, title and message on top, one button per action below,
 * all at a fixed size. A click goes through choose(), Escape and closing the window through
 * reject(). Both record the action's title in chosen_ before QDialog ends the dialog, so a handler
 * of its finished signal can already read it.
 */
#include "WynfoldUI/Kit/AlertDialog.h"

#include "WynfoldUI/Kit/PlainLabel.h"
#include "WynfoldUI/Kit/QtText.h"
#include "WynfoldUI/Kit/Symbols.h"
#include "WynfoldUI/Kit/TextStyles.h"
#include "WynfoldUI/Kit/ThemeFollower.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace wynfold::ui {
namespace {

constexpr int dialogWidth = 440;
constexpr int symbolSize = 28;

} // namespace

// content_ is declared before the labels, so it is filled by the time they read their texts from
// it; `content` itself has been moved from.
AlertDialog::AlertDialog(QWidget* window, Content content)
    : QDialog(window)
    , content_(std::move(content))
    , title_(new PlainLabel(content_.title, this))
    , message_(new PlainLabel(content_.message, this)) {
    setWindowTitle(content_.windowTitle.empty() ? QStringLiteral("Wynfold")
                                                : qt(content_.windowTitle));
    // A title and a close button: nothing to maximise or stretch.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowModality(Qt::WindowModal);
    // The dialog deletes itself after closing, so read chosen() while handling its finished
    // signal, not later.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedWidth(dialogWidth);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 20);
    column->setSpacing(20);
    auto* top = new QHBoxLayout();
    top->setSpacing(16);
    auto* symbol = new QLabel(this);
    symbol->setFixedSize(symbolSize, symbolSize);
    const auto* symbolName =
        content_.kind == Kind::warning ? "exclamationmark.triangle" : "questionmark.circle";
    // The accent colour is part of the pixmap, so a new theme needs a new pixmap.
    followTheme(symbol, [symbol, symbolName](const WynfoldTheme& theme) {
        symbol->setPixmap(
            symbolPixmap(symbolName, theme.accent, symbolSize, symbol->devicePixelRatioF()));
    });
    top->addWidget(symbol, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(8);
    title_->setObjectName(QStringLiteral("titleLabel"));
    title_->setFont(headlineFont());
    title_->setWordWrap(true);
    texts->addWidget(title_);
    message_->setFont(calloutFont());
    message_->setWordWrap(true);
    // Selectable for copying an error, but never a link to follow.
    message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    useSecondaryText(message_);
    texts->addWidget(message_);
    top->addLayout(texts, 1);
    column->addLayout(top);

    auto* foot = new QHBoxLayout();
    foot->setSpacing(10);
    foot->addStretch();
    const Action* returnAction = nullptr;
    // There is no break, so the last match wins: with Cancel, Save and Replace, none destructive,
    // Return presses Replace.
    for (const auto& action : content_.actions)
        if (!action.cancels && action.role != Button::Role::destructive)
            returnAction = &action;
    // Reached with no match when the other actions destroy something: with Delete and Cancel,
    // Return presses Cancel.
    for (const auto& action : content_.actions)
        if (!returnAction && action.cancels)
            returnAction = &action;
    for (const auto& action : content_.actions) {
        auto* button = new Button(action.title, {.role = action.role}, this);
        button->setDefault(&action == returnAction);
        // The handler keeps a reference into content_.actions, so that vector must not change
        // while the dialog lives.
        connect(button, &QAbstractButton::clicked, this, [this, &action] { choose(action); });
        buttons_.push_back(button);
        foot->addWidget(button);
    }
    column->addLayout(foot);
    fitHeight();
}

void AlertDialog::fitHeight() {
    // Wrapped texts get taller as they get narrower, so the height is asked for at the dialog's
    // own width. It is fixed, so each change of text has to call this again.
    setFixedHeight(layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(dialogWidth)
                                                 : layout()->totalSizeHint().height());
}

void AlertDialog::setMessage(std::string_view message) {
    content_.message = message;
    message_->setText(message);
    fitHeight();
}

Button* AlertDialog::button(std::string_view title) const {
    for (auto* button : buttons_)
        if (button->title() == qt(title))
            return button;
    return nullptr;
}

void AlertDialog::choose(const Action& action) {
    chosen_ = action.title;
    // The base class's reject() is named outright: the override would overwrite chosen_ with the
    // first cancelling action, the wrong one if two actions cancel.
    if (action.cancels)
        QDialog::reject();
    else
        accept();
}

// Without a cancelling action the dialog still closes, and chosen_ stays empty.
void AlertDialog::reject() {
    for (const auto& action : content_.actions)
        if (action.cancels) {
            chosen_ = action.title;
            break;
        }
    QDialog::reject();
}

void AlertDialog::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), WynfoldTheme::of(palette()).surface);
}

} // namespace wynfold::ui
