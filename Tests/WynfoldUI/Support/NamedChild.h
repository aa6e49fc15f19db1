// A view's control as a test reaches it: by the object name the view gives it, since views keep
// their controls to themselves.
#pragma once

#include <QObject>
#include <QString>
#include <stdexcept>
#include <string>

namespace wynfold::testing {

// The child of `parent` named `name`. A view without it fails the test where it is asked for,
// instead of crashing it later: the exception ends the test as a failure naming the child.
template <class Child> Child* namedChild(const QObject& parent, const char* name) {
    auto* child = parent.findChild<Child*>(QString::fromUtf8(name));
    if (!child)
        throw std::runtime_error(std::string("the view has no child named ") + name);
    return child;
}

} // namespace wynfold::testing
