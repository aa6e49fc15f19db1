// The rounded panel of the Home and Setups pages: a fill, an optional hairline just inside its
// edge and an optional tint that grows towards its trailing edge, with even padding around its
// layout.
#pragma once

#include "WynfoldUI/Kit/PlainLabel.h"
#include "WynfoldUI/Kit/StyledLabel.h"
#include "WynfoldUI/Kit/TextStyles.h"
#include "WynfoldUI/Kit/WynfoldTheme.h"

#include <QWidget>
#include <optional>

class QVBoxLayout;

namespace wynfold::ui {

class Panel : public QWidget {
    Q_OBJECT

public:
    struct Look {
        ThemeColor fill;
        std::optional<ThemeColor> border;
        std::optional<ThemeColor> trailingTint; // from clear at the leading edge
        double radius = 14;
    };

    Panel(Look look, int padding, QWidget* parent = nullptr);

    QVBoxLayout* content() const { return content_; }
    void setLook(Look look);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Look look_;
    QVBoxLayout* content_;
};

} // namespace wynfold::ui
