// Keeps a scrolling column's content clear of its vertical scroll bar: a gap at the trailing
// edge while the bar shows, none otherwise, so the content lines up with the page above it.
#pragma once

class QLayout;
class QScrollArea;

namespace wynfold::ui {

inline constexpr int scrollBarGap = 12;

// `layout` is the one that holds the scrolled content; its other margins stay as they are.
void keepClearOfScrollBar(QScrollArea& scroll, QLayout& layout);

} // namespace wynfold::ui
