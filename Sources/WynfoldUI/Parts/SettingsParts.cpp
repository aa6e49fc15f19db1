/*
 * Builds the card, symbol line, wrapping text and divider that settings sections share. The
 * widgets follow the theme: a colour that is drawn into a pixmap or set in a palette is applied
 * again by a theme callback.
 */
#include "WynfoldUI/Parts/SettingsParts.h"

#include "WynfoldUI/Kit/Fonts.h"
#include "WynfoldUI/Kit/QtText.h"
#include "WynfoldUI/Kit/Symbols.h"
#include "WynfoldUI/Kit/ThemeFollower.h"
#include "WynfoldUI/Kit/WynfoldTheme.h"

#include <QAbstractButton>
#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace wynfold::ui {

Card* settingsCard(QWidget* parent) {
    auto* card = new Card({.fill = &WynfoldTheme::surface, .radius = 14},
                          {.padding = 20, .spacing = 16}, parent);
    // Keeps the content together at the top when the card is made taller than it needs.
    card->content()->setAlignment(Qt::AlignTop);
    return card;
}

SymbolLabel::SymbolLabel(std::string_view symbol, std::string_view text, const QFont& font,
                         Tone tone, QWidget* parent)
    : QWidget(parent)
    , icon_(new QLabel(this))
    , text_(new PlainLabel(text, this))
    , symbol_(symbol)
    , tone_(tone) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    text_->setFont(font);
    text_->setWordWrap(true);
    // The symbol stays level with the first line when the text wraps.
    row->addWidget(icon_, 0, Qt::AlignTop);
    row->addWidget(text_, 1);
    followTheme(this, [this](const WynfoldTheme&) { paintSymbol(); });
}

// The symbol and tone are stored first because paintSymbol() reads them, as do later theme
// changes.
void SymbolLabel::present(std::string_view symbol, std::string_view text, Tone tone) {
    symbol_ = symbol;
    tone_ = tone;
    text_->setText(text);
    paintSymbol();
}

void SymbolLabel::paintSymbol() {
    const auto theme = WynfoldTheme::of(palette());
    const auto color = theme.text(tone_);
    useTextRole(text_, tone_);
    // The symbol is as tall as one line of the text, so it scales with the font given.
    const int size = QFontMetrics(text_->font()).height();
    icon_->setPixmap(symbolPixmap(symbol_, color, size, devicePixelRatioF()));
}

PlainLabel* wrappingText(std::string_view text, const QFont& font, QWidget* parent, TextRole role) {
    auto* label = new PlainLabel(text, parent);
    label->setFont(font);
    label->setWordWrap(true);
    if (role != TextRole::primary)
        useTextRole(label, role);
    return label;
}

QFrame* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    // A plain QFrame line is drawn in the WindowText colour, so that palette entry is what must
    // follow the theme.
    followTheme(line, [line](const WynfoldTheme& theme) {
        setColor(line, QPalette::WindowText, theme.line);
    });
    return line;
}

} // namespace wynfold::ui
