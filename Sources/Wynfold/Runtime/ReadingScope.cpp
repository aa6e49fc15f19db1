/*
 * Keeps a per-thread chain of open scopes, linked through `outer_`, and passes a recorded object
 * outwards until a scope with `Reach::ownOnly` has taken it.
 */
#include "Wynfold/Runtime/ReadingScope.h"

#include <algorithm>
#include <utility>

namespace wynfold {
namespace {

// The innermost open scope of this thread, or none while nothing records.
thread_local ReadingScope* current = nullptr;

} // namespace

ReadingScope::ReadingScope(FirstRead firstRead, Reach reach)
    : outer_(current)
    , firstRead_(std::move(firstRead))
    , reach_(reach) {
    current = this;
}

ReadingScope::~ReadingScope() {
    // Right only when scopes close in the reverse order of their opening, as stack objects do.
    current = outer_;
}

bool ReadingScope::hasRead(const QObject& object) const {
    return std::ranges::find(reads_, &object) != reads_.end();
}

void ReadingScope::record(const QObject& object) {
    for (auto* scope = current; scope; scope = scope->outer_) {
        scope->add(object);
        if (scope->reach_ == Reach::ownOnly)
            return;
    }
}

void ReadingScope::add(const QObject& object) {
    if (hasRead(object))
        return;
    // Stored before the callback runs, so a nested read of the same object ends at the check
    // above.
    reads_.push_back(&object);
    if (firstRead_)
        firstRead_(object);
}

} // namespace wynfold
