// Where a button's menu opens.
#pragma once

class QMenu;
class QWidget;

namespace wynfold::ui {

// Opens `menu` below `button` with its trailing edge on the button's: a button at the trailing
// edge of a card keeps its menu over the card instead of past the window's edge.
void popUpBelowTrailingEdge(QMenu& menu, const QWidget& button);

} // namespace wynfold::ui
