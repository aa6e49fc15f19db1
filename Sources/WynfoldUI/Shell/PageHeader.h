// The main column's header: the page's name as it stands and, on every page but Settings, the
// refresh button.
#pragma once

#include "WynfoldUI/Shell/WindowPlan.h"

#include <QWidget>

namespace wynfold::ui {

class Button;
class PlainLabel;

class PageHeader final : public QWidget {
    Q_OBJECT

public:
    explicit PageHeader(QWidget* parent = nullptr);

    void present(const HeaderPlan& plan);
    Button* refresh() const { return refresh_; }
    PlainLabel* title() const { return title_; }

private:
    PlainLabel* title_;
    Button* refresh_;
};

} // namespace wynfold::ui
