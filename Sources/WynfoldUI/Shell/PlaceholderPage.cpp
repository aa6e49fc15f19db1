/*
 * Builds a card with one wrapped line of text and exposes the card's layout so that callers can
 * append to it.
 */
#include "WynfoldUI/Shell/PlaceholderPage.h"

#include "WynfoldUI/Kit/Card.h"
#include "WynfoldUI/Kit/Fonts.h"
#include "WynfoldUI/Kit/PlainLabel.h"
#include "WynfoldUI/Kit/ThemeFollower.h"

#include <QVBoxLayout>

namespace wynfold::ui {

PlaceholderPage::PlaceholderPage(std::string_view line, QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* card = new Card(this);
    auto* text = new PlainLabel(line, card);
    text->setFont(systemFont(13));
    text->setWordWrap(true);
    useSecondaryText(text);
    card->content()->addWidget(text);
    content_ = card->content();
    column->addWidget(card);
    // Takes the spare height, so the card stays at the top at its natural size.
    column->addStretch();
}

} // namespace wynfold::ui
