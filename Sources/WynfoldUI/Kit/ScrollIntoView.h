// Bringing a widget into view in the scroll areas around it, once the layouts have made room
// for it: a line that appears under a button the user just pressed is where they look, not
// below the fold.
#pragma once

class QWidget;

namespace wynfold::ui {

// Lays out what is waiting to be laid out, then scrolls every scroll area that holds `widget`
// by as little as shows it whole, `margin` pixels clear of the area's edges. `keepWhole`, a
// widget above it in the same scroll area (a page's heading), is never left cut at the top:
// it stays in view whenever both fit, the margin giving way first, and goes out of view whole
// only when they do not.
void scrollIntoView(QWidget& widget, int margin, const QWidget* keepWhole = nullptr);

} // namespace wynfold::ui
