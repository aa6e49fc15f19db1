// What a screen reader finds of a ScrollingMenu: a pop-up menu whose children are its rows, each
// read by its own accessible name (a setup's row may say more than its text), pressed as a menu
// item is, and focused as the keyboard moves over it. The rows' objects are made when asked for,
// as the rows themselves are.
#pragma once

#include <optional>

namespace wynfold::ui {

class ScrollingMenu;

// Makes Qt find these objects for every ScrollingMenu; call before the first one is asked for.
void installScrollingMenuAccessibility();

enum class ScrollingMenuChange { opened, closed, focus, rows };

// Tells assistive technology that `menu` opened, closed, moved its highlight to `row`, or
// changed its rows.
void tellAccessibility(ScrollingMenu& menu, ScrollingMenuChange change,
                       std::optional<int> row = std::nullopt);

} // namespace wynfold::ui
