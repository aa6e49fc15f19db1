/*
 * Connects the NOTIFY signals of an object's properties to one slot through the meta-object, so
 * the object's type need not be known. followOnly() trims the set and lets follow() add what is
 * missing; objectChanged() passes each signal on to the callback. The set holds weak pointers: a
 * destroyed object leaves a null entry, which followOnly() removes.
 */
#include "WynfoldUI/Binding/FollowedObjects.h"

#include "Wynfold/Runtime/ReadingScope.h"

#include <QMetaMethod>
#include <algorithm>
#include <utility>

namespace wynfold::ui {

FollowedObjects::FollowedObjects(std::function<void()> changed, QObject* parent)
    : QObject(parent)
    , changed_(std::move(changed)) {}

bool FollowedObjects::follows(const QObject& object) const {
    return std::ranges::any_of(objects_, [&](const auto& followed) { return followed == &object; });
}

void FollowedObjects::follow(const QObject& object) {
    if (follows(object))
        return;
    // Properties may share a NOTIFY signal. Qt::UniqueConnection keeps one connection for it, so
    // one emission calls the slot once.
    const auto slot = metaObject()->method(metaObject()->indexOfSlot("objectChanged()"));
    const auto* meta = object.metaObject();
    for (int index = 0; index < meta->propertyCount(); ++index) {
        const auto property = meta->property(index);
        if (property.hasNotifySignal())
            connect(&object, property.notifySignal(), this, slot, Qt::UniqueConnection);
    }
    objects_.emplace_back(&object);
}

void FollowedObjects::followOnly(const std::vector<const QObject*>& objects) {
    // Objects that stay keep their connections untouched.
    std::erase_if(objects_, [&](const auto& followed) {
        if (followed && std::ranges::find(objects, followed.data()) != objects.end())
            return false;
        if (followed)
            disconnect(followed, nullptr, this, nullptr);
        return true;
    });
    for (const auto* object : objects)
        follow(*object);
}

void FollowedObjects::readAgain() const {
    for (const auto& followed : objects_)
        if (followed)
            ReadingScope::record(*followed);
}

void FollowedObjects::objectChanged() {
    changed_();
}

} // namespace wynfold::ui
