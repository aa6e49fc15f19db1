#include "WynfoldUI/Kit/ScrollIntoView.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScrollArea>
#include <QWidget>

namespace wynfold::ui {

void scrollIntoView(QWidget& widget, int margin) {
    // A widget just shown takes its place one layout up at a time, each level asking the next
    // in an event of its own, the scroll area's content last; until then it sits where the
    // layouts left it, or nowhere. One round for each level carries the change to the top.
    for (auto* level = &widget; level; level = level->parentWidget())
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    for (auto* parent = widget.parentWidget(); parent; parent = parent->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(parent))
            scroll->ensureWidgetVisible(&widget, margin, margin);
}

} // namespace wynfold::ui
