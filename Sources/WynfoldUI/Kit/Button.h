// The app's one push button, drawn by the kit in the theme's colours so that every page shows
// the same few looks: prominent (filled with the action colour or a tint, white label), bordered,
// plain (text only, as a link reads) and destructive (filled red, for deleting). Each control
// size has one height, each style one disabled look, and keyboard focus one ring.
#pragma once

#include "WynfoldUI/Kit/StyledLabel.h"

#include <QPushButton>
#include <optional>
#include <string>
#include <string_view>

namespace wynfold::ui {

class Spinner;

class Button : public QPushButton {
    Q_OBJECT

public:
    enum class Role { prominent, bordered, plain, destructive };
    enum class Size { small, regular, large };
    enum class SymbolSide { leading, trailing };

    struct Style {
        Role role = Role::bordered;
        Size size = Size::regular;
        std::optional<std::string> symbol;
        SymbolSide symbolSide = SymbolSide::leading;
        // A bordered button's text (primary unless set) or a plain button's (secondary unless
        // set). A prominent button is always filled with the action colour, a destructive one
        // with red.
        std::optional<TextRole> tint;
        // A plain button's font; the others take the font of their size.
        std::optional<QFont> font;
        bool underlined = false; // a plain button's dotted underline, as a link has
        bool fillsWidth = false; // takes the width of its row instead of its title's
    };

    // The height of every bordered, prominent and destructive button of that size.
    static int heightOf(Size size);
    // A plain button's symbol beside its title, in the title's font, and the gap between them:
    // also how a list that paints such a button draws it.
    static int plainSymbolSize(const QFontMetrics& title);
    static constexpr int symbolGap = 6;

    Button(std::string_view title, Style style, QWidget* parent = nullptr);

    // Sets the title shown as it is: an "&" in it is a character, never a mnemonic.
    void setTitle(std::string_view title);
    // The title as it is shown.
    QString title() const;
    void setSymbol(std::optional<std::string> symbol);
    const Style& style() const { return style_; }
    // While busy a small progress indicator turns in front of the title, 6 px from it, where a
    // leading symbol would stand; for a button that shows a title and no symbol.
    void setBusy(bool busy);
    bool isBusy() const { return spinner_ != nullptr; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // A plain button with a symbol and no title: a square the size of the control.
    bool isIconOnly() const;
    bool isFilled() const;
    void followShape();
    int symbolSize() const;
    void placeSpinner();
    int padding() const;
    QColor textColor(const WynfoldTheme& theme) const;
    void paintFace(QPainter& painter, const WynfoldTheme& theme) const;

    Style style_;
    bool hovered_ = false;
    Spinner* spinner_ = nullptr;
};

} // namespace wynfold::ui
