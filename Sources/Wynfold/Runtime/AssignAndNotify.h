// The setter of an observed value on a QObject: a write that changes nothing notifies nobody, so
// a view that redraws on every signal never redraws for nothing. A value that cannot be compared
// notifies on every write.
#pragma once

#include <QObject>
#include <concepts>
#include <utility>

namespace wynfold {

template <class Owner, class T>
void assignAndNotify(Owner& owner, T& field, T value, void (Owner::*changed)()) {
    if constexpr (std::equality_comparable<T>) {
        if (field == value)
            return;
    }
    field = std::move(value);
    Q_EMIT(owner.*changed)();
}

} // namespace wynfold
