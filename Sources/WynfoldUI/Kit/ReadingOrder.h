// Tab and Shift+Tab in reading order: through a window's controls in the order its layouts place
// them (a column top to bottom, a row from the leading edge, a nested layout where it stands),
// whenever the widgets were made. Pages that fill in later keep their place, and only controls a
// user can see and use are stops.
#pragma once

#include <vector>

class QWidget;

namespace wynfold::ui {

// The controls under `root` that Tab stops on, in reading order.
std::vector<QWidget*> focusStops(const QWidget& root);

// Which way Tab moves: Tab to the next stop, Shift+Tab to the one before.
enum class FocusDirection { next, previous };

// Moves the focus from the focus widget under `root` to the next stop (or the one before),
// round from the last stop to the first; false when `root` has no stop.
bool moveFocusInReadingOrder(QWidget& root, FocusDirection direction);

// Gives the focus to the first stop under `page` (a page just shown); false when it has none.
bool focusFirstStop(QWidget& page);

// The focus widget under `root` can no longer keep the focus (it was disabled or hidden): moves
// the focus to its neighbour, the next stop or else the one before, in the smallest part of
// `root` around it that has another stop (its row, its card, its page); false when `root` has no
// stop, or when the focus widget can keep it.
bool moveFocusToNeighbour(QWidget& root);

} // namespace wynfold::ui
