// The pieces every section of the Settings page is built from: the settings card, a title with
// its symbol, and wrapping text.
#pragma once

#include "WynfoldUI/Kit/Card.h"
#include "WynfoldUI/Kit/PlainLabel.h"
#include "WynfoldUI/Kit/TextStyles.h"
#include "WynfoldUI/Kit/WynfoldTheme.h"

#include <QFont>
#include <string>
#include <string_view>

class QFrame;

namespace wynfold::ui {

// The rounded surface-coloured container of each group of controls: 20 px padding, content
// 16 px apart.
Card* settingsCard(QWidget* parent);

// What a settings line says by its colour: one of the theme's text roles.
using Tone = TextRole;

// A symbol and a text side by side, both in the colour of `tone` in either appearance.
class SymbolLabel final : public QWidget {
    Q_OBJECT

public:
    SymbolLabel(std::string_view symbol, std::string_view text, const QFont& font,
                Tone tone = Tone::primary, QWidget* parent = nullptr);

    void present(std::string_view symbol, std::string_view text, Tone tone);
    PlainLabel& label() const { return *text_; }

private:
    void paintSymbol();

    QLabel* icon_;
    PlainLabel* text_;
    std::string symbol_;
    Tone tone_;
};

// Text that wraps over as many lines as it needs, in the colour of `role`; primary text keeps
// the colour its parent gives it.
PlainLabel* wrappingText(std::string_view text, const QFont& font, QWidget* parent,
                         TextRole role = TextRole::secondary);

// A hairline between the groups of a card, in the theme's line colour.
QFrame* divider(QWidget* parent);

} // namespace wynfold::ui
