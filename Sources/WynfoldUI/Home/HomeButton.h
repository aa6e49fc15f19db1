// The Home page's buttons, drawn in the theme's colours so that they look alike in both
// appearances: a filled button in the action colour for the page's main commands, a bordered
// one for the others, and a plain text button with an optional symbol.
#pragma once

#include "WynfoldUI/Home/HomeStyle.h"

#include <QPushButton>
#include <optional>
#include <string>

namespace wynfold::ui {

class HomeButton final : public QPushButton {
    Q_OBJECT

public:
    enum class Look { prominent, bordered, plain };
    enum class Size { regular, small };
    enum class SymbolSide { leading, trailing };

    struct Style {
        Look look = Look::bordered;
        Size size = Size::regular;
        std::optional<std::string> symbol;
        SymbolSide symbolSide = SymbolSide::leading;
        // The text colour of a plain button; the others choose their own.
        ThemeColor plainColor = [](const WynfoldTheme& theme) { return theme.secondary; };
        QFont font;              // a plain button's font; the others use the callout font
        bool underlined = false; // a plain button's dotted underline, as a link has
    };

    HomeButton(std::string_view title, Style style, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    int symbolSize() const;
    QColor textColor(const WynfoldTheme& theme) const;

    Style style_;
    bool hovered_ = false;
};

} // namespace wynfold::ui
