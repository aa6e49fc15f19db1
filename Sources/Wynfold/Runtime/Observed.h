// A value an app object shows to the views, held so that a read of it can never go unheard of:
// reading it records its owner in the reading scope open now, and a write that changes it fires
// the owner's change signal, as a bindable Qt property does. A write that changes nothing
// notifies nobody; a value that cannot be compared notifies on every write. The signal must be
// the NOTIFY signal of one of the owner's properties, because the views' binding follows an
// object through those signals alone: a debug build stops on one that is not.
#pragma once

#include "Wynfold/Runtime/ReadingScope.h"

#include <QMetaMethod>
#include <QObject>
#include <concepts>
#include <functional>
#include <utility>

namespace wynfold {

// Whether `signal` is the NOTIFY signal of a property of `meta`.
bool notifiesProperty(const QMetaObject& meta, const QMetaMethod& signal);

template <class T> class Observed {
public:
    // A member of `owner`, whose `changed` signal fires for every change.
    template <class Owner>
    Observed(Owner& owner, void (Owner::*changed)(), T initial = T())
        : owner_(owner)
        , changed_([&owner, changed] {
            Q_EMIT(owner.*changed)
            ();
        })
        , value_(std::move(initial)) {
        Q_ASSERT_X(notifiesProperty(Owner::staticMetaObject, QMetaMethod::fromSignal(changed)),
                   "Observed", "the change signal is the NOTIFY signal of no property");
    }
    Observed(const Observed&) = delete;
    Observed& operator=(const Observed&) = delete;

    // The value, recorded as a read of its owner.
    const T& value() const {
        ReadingScope::record(owner_);
        return value_;
    }

    // Takes `value`, and fires the owner's change signal when it differs from the old one.
    void setValue(T value) {
        if constexpr (std::equality_comparable<T>) {
            if (value_ == value)
                return;
        }
        value_ = std::move(value);
        changed_();
    }

private:
    const QObject& owner_;
    std::function<void()> changed_;
    T value_;
};

} // namespace wynfold
