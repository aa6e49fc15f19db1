// One symbol image at a fixed size, in a theme colour, drawn again when the appearance turns.
#pragma once

#include "WynfoldUI/Kit/PlainLabel.h"
#include "WynfoldUI/Kit/StyledLabel.h"
#include "WynfoldUI/Kit/TextStyles.h"
#include "WynfoldUI/Kit/WynfoldTheme.h"

#include <QWidget>
#include <string>

namespace wynfold::ui {

class SymbolView final : public QWidget {
    Q_OBJECT

public:
    SymbolView(std::string name, int size, ThemeColor color, QWidget* parent = nullptr);

    const std::string& name() const { return name_; }
    void setSymbol(std::string name, ThemeColor color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string name_;
    ThemeColor color_;
};

} // namespace wynfold::ui
