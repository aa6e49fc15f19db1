/*
 * Searches a class's properties, inherited ones included, for one announced by the given signal.
 */
#include "Wynfold/Runtime/Observed.h"

namespace wynfold {

bool notifiesProperty(const QMetaObject& meta, const QMetaMethod& signal) {
    // A property without NOTIFY returns an invalid method, which would compare equal to an invalid
    // `signal`.
    if (!signal.isValid())
        return false;
    for (int index = 0; index < meta.propertyCount(); ++index)
        if (meta.property(index).notifySignal() == signal)
            return true;
    return false;
}

} // namespace wynfold
