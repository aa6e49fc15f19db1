#include "WynfoldUI/Kit/ScrollBarGap.h"

#include <QLayout>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>

namespace wynfold::ui {

void keepClearOfScrollBar(QScrollArea& scroll, QLayout& layout) {
    // Narrower content only grows taller, so the bar that made the gap stays: no back and forth.
    QObject::connect(scroll.verticalScrollBar(), &QScrollBar::rangeChanged, &layout,
                     [&layout](int, int maximum) {
                         auto margins = layout.contentsMargins();
                         margins.setRight(maximum > 0 ? scrollBarGap : 0);
                         if (margins != layout.contentsMargins())
                             layout.setContentsMargins(margins);
                     });
}

} // namespace wynfold::ui
