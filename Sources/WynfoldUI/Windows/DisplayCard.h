// One connected screen on the Windows page: its symbol, its name and a chip for each of its first
// eight Desktops, the current one in mint.
#pragma once

#include "WynfoldUI/Kit/Card.h"
#include "WynfoldUI/Windows/WindowListPlan.h"

#include <vector>

class QHBoxLayout;
class QLabel;

namespace wynfold::ui {

class ElidedLabel;

class DisplayCard final : public Card {
    Q_OBJECT

public:
    explicit DisplayCard(QWidget* parent = nullptr);

    void present(const DisplayCardPlan& plan);
    const DisplayCardPlan& plan() const { return plan_; }

private:
    void drawSymbol();

    DisplayCardPlan plan_;
    QLabel* symbol_;
    ElidedLabel* name_;
    QHBoxLayout* chipsRow_;
};

} // namespace wynfold::ui
