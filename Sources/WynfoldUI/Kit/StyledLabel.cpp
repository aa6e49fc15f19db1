#include "WynfoldUI/Kit/StyledLabel.h"

#include "WynfoldUI/Kit/ThemeFollower.h"

namespace wynfold::ui {

PlainLabel* styledLabel(std::string_view text, const QFont& font, ThemeColor color,
                        QWidget* parent) {
    auto* label = new PlainLabel(text, parent);
    label->setFont(font);
    followTheme(label, [label, color = std::move(color)](const WynfoldTheme& theme) {
        setColor(label, QPalette::WindowText, color(theme));
    });
    return label;
}

PlainLabel* wrappingStyledLabel(std::string_view text, const QFont& font, ThemeColor color,
                                QWidget* parent) {
    auto* label = styledLabel(text, font, std::move(color), parent);
    label->setWordWrap(true);
    return label;
}

} // namespace wynfold::ui
