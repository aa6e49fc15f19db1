// Helpers for views that keep one widget per item (a row per window, a row per log entry) and
// lay them out again in a new order when their list changes.
#pragma once

#include <QLayout>
#include <QWidget>
#include <map>
#include <set>
#include <vector>

namespace wynfold::ui {

// The widgets of type `Widget` directly in `layout`, in their order.
template <class Widget> std::vector<Widget*> widgetsIn(const QLayout& layout) {
    std::vector<Widget*> found;
    for (int index = 0; index < layout.count(); ++index)
        if (auto* widget = qobject_cast<Widget*>(layout.itemAt(index)->widget()))
            found.push_back(widget);
    return found;
}

// Deletes the widgets of `shown` whose keys are not in `kept`.
template <class Key, class Widget>
void dropMissing(std::map<Key, Widget*>& shown, const std::set<Key>& kept) {
    for (auto entry = shown.begin(); entry != shown.end();) {
        if (kept.contains(entry->first)) {
            ++entry;
            continue;
        }
        delete entry->second;
        entry = shown.erase(entry);
    }
}

} // namespace wynfold::ui
