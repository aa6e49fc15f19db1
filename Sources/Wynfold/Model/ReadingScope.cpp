#include "Wynfold/Model/ReadingScope.h"

#include <utility>

namespace wynfold {
namespace {

// The innermost open scope of this thread, or none while nothing records.
thread_local ReadingScope* current = nullptr;

} // namespace

ReadingScope::ReadingScope(FirstRead firstRead)
    : outer_(current)
    , firstRead_(std::move(firstRead)) {
    current = this;
}

ReadingScope::~ReadingScope() {
    current = outer_;
}

void ReadingScope::record(ModelFeature feature) {
    auto* scope = current;
    if (!scope || scope->reads_.testFlag(feature))
        return;
    scope->reads_ |= feature;
    if (scope->firstRead_)
        scope->firstRead_(feature);
}

ReadingScope::Unrecorded::Unrecorded()
    : paused_(current) {
    current = nullptr;
}

ReadingScope::Unrecorded::~Unrecorded() {
    current = paused_;
}

} // namespace wynfold
