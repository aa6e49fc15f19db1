#include "WynfoldUI/Kit/ReadingOrder.h"

#include <QLayout>
#include <QWidget>
#include <algorithm>

namespace wynfold::ui {
namespace {

void addLaidOut(const QLayout& layout, std::vector<QWidget*>& ordered) {
    for (int index = 0; index < layout.count(); ++index) {
        auto* item = layout.itemAt(index);
        if (auto* widget = item->widget())
            ordered.push_back(widget);
        else if (const auto* nested = item->layout())
            addLaidOut(*nested, ordered);
    }
}

// The widget's children in the order its layout places them, then the ones it does not place
// (a scroll area's viewport, a panel moved by hand) in the order they were made.
std::vector<QWidget*> childrenInReadingOrder(const QWidget& widget) {
    std::vector<QWidget*> ordered;
    if (const auto* layout = widget.layout())
        addLaidOut(*layout, ordered);
    for (auto* child : widget.children())
        if (auto* childWidget = qobject_cast<QWidget*>(child);
            childWidget && std::ranges::find(ordered, childWidget) == ordered.end())
            ordered.push_back(childWidget);
    return ordered;
}

bool isStop(const QWidget& widget, const QWidget& root) {
    return (widget.focusPolicy() & Qt::TabFocus) && !widget.focusProxy() && widget.isEnabled() &&
           widget.isVisibleTo(&root) && !widget.size().isEmpty();
}

// Every widget under `widget`, hidden ones too, in reading order.
void collect(const QWidget& widget, std::vector<QWidget*>& all) {
    for (auto* child : childrenInReadingOrder(widget)) {
        if (child->isWindow())
            continue;
        all.push_back(child);
        collect(*child, all);
    }
}

// The focus widget of `root`'s window, when it is under `root`.
QWidget* focusUnder(QWidget& root) {
    auto* focus = root.window()->focusWidget();
    return focus && root.isAncestorOf(focus) ? focus : nullptr;
}

} // namespace

std::vector<QWidget*> focusStops(const QWidget& root) {
    std::vector<QWidget*> all;
    collect(root, all);
    std::erase_if(all, [&root](const QWidget* widget) { return !isStop(*widget, root); });
    return all;
}

bool moveFocusInReadingOrder(QWidget& root, FocusDirection direction) {
    const bool forward = direction == FocusDirection::next;
    std::vector<QWidget*> all;
    collect(root, all);
    if (std::ranges::none_of(all, [&root](const QWidget* widget) { return isStop(*widget, root); }))
        return false;
    // Where the focus is: its widget, or the widget it is part of (a list's row, a field's
    // edit). A widget hiding with the focus still has its place, so the focus stays near it.
    auto at = all.end();
    for (const QWidget* widget = root.window()->focusWidget();
         widget && widget != &root && at == all.end(); widget = widget->parentWidget())
        at = std::ranges::find(all, widget);
    const auto count = static_cast<std::ptrdiff_t>(all.size());
    std::ptrdiff_t index = at != all.end() ? at - all.begin() : (forward ? -1 : count);
    const std::ptrdiff_t step = forward ? 1 : -1;
    for (std::ptrdiff_t tried = 0; tried < count; ++tried) {
        index = ((index + step) % count + count) % count;
        if (auto* candidate = all[static_cast<std::size_t>(index)]; isStop(*candidate, root)) {
            candidate->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

bool focusFirstStop(QWidget& page) {
    const auto stops = focusStops(page);
    if (stops.empty())
        return false;
    stops.front()->setFocus(Qt::OtherFocusReason);
    return true;
}

bool moveFocusToNeighbour(QWidget& root) {
    auto* leaving = focusUnder(root);
    if (!leaving || (leaving->isEnabled() && leaving->isVisibleTo(&root)))
        return false;
    const auto isStopShown = [&root](const QWidget* widget) { return isStop(*widget, root); };
    for (auto* part = leaving->parentWidget(); part; part = part->parentWidget()) {
        std::vector<QWidget*> all;
        collect(*part, all);
        const auto at = std::ranges::find(all, leaving);
        QWidget* neighbour = nullptr;
        if (const auto after = std::find_if(at, all.end(), isStopShown); after != all.end())
            neighbour = *after;
        else if (const auto before =
                     std::find_if(std::make_reverse_iterator(at), all.rend(), isStopShown);
                 before != all.rend())
            neighbour = *before;
        if (neighbour) {
            neighbour->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (part == &root)
            break;
    }
    return false;
}

} // namespace wynfold::ui
