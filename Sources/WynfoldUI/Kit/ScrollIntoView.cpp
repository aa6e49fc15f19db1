#include "WynfoldUI/Kit/ScrollIntoView.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>
#include <algorithm>

namespace wynfold::ui {
namespace {

// Moves the scroll area's position so that `above` is whole in view along with `widget`, or
// wholly out of view when the two do not fit together.
void keepWholeAbove(QScrollArea& scroll, const QWidget& widget, const QWidget& above, int margin) {
    auto* content = scroll.widget();
    if (!content || !content->isAncestorOf(&above))
        return;
    auto& bar = *scroll.verticalScrollBar();
    const int aboveTop = above.mapTo(content, QPoint(0, 0)).y();
    const int aboveBottom = aboveTop + above.height();
    if (bar.value() <= aboveTop)
        return;
    const int widgetTop = widget.mapTo(content, QPoint(0, 0)).y();
    const int widgetBottom = widgetTop + widget.height();
    const int height = scroll.viewport()->height();
    if (widgetBottom - aboveTop <= height) {
        // Both fit: as far down as the margin below the widget asks, no further than `above`.
        bar.setValue(
            std::max(widgetBottom - height, std::min(widgetBottom + margin - height, aboveTop)));
        return;
    }
    if (bar.value() < aboveBottom && aboveBottom <= widgetTop)
        bar.setValue(aboveBottom);
}

} // namespace

void scrollIntoView(QWidget& widget, int margin, const QWidget* keepWhole) {
    // A widget just shown takes its place one layout up at a time, each level asking the next
    // in an event of its own, the scroll area's content last; until then it sits where the
    // layouts left it, or nowhere. One round for each level carries the change to the top.
    for (auto* level = &widget; level; level = level->parentWidget())
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    for (auto* parent = widget.parentWidget(); parent; parent = parent->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(parent)) {
            scroll->ensureWidgetVisible(&widget, margin, margin);
            if (keepWhole)
                keepWholeAbove(*scroll, widget, *keepWhole, margin);
        }
}

} // namespace wynfold::ui
