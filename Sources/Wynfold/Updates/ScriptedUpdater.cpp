/*
 * Stands in for an updater with preset values: calls are counted and answered from the script, and
 * the setters notify the observer only when a value differs.
 */
#include "Wynfold/Updates/ScriptedUpdater.h"

namespace wynfold {

UpdaterFactory ScriptedUpdater::factory(ScriptedUpdater** made) {
    return [made](UpdateUserDriver& driver, UpdaterDelegate& delegate) {
        auto updater = std::make_unique<ScriptedUpdater>(driver, delegate);
        // A borrowed pointer: the factory's caller owns the updater.
        if (made)
            *made = updater.get();
        return updater;
    };
}

std::optional<UpdateError> ScriptedUpdater::start() {
    ++startCount;
    if (startError)
        return startError;
    // Reached only when no startError is scripted; a failed start leaves canCheck_ as it was.
    setCanCheck(true);
    return std::nullopt;
}

void ScriptedUpdater::checkForUpdates() {
    ++checkCount;
    lastRefusal = delegate.mayPerformUpdateCheck();
}

void ScriptedUpdater::setAutomaticallyChecksForUpdates(bool value) {
    if (automaticallyChecks_ == value)
        return;
    automaticallyChecks_ = value;
    notify();
}

void ScriptedUpdater::setCanCheck(bool value) {
    if (canCheck_ == value)
        return;
    canCheck_ = value;
    notify();
}

void ScriptedUpdater::setLastCheck(std::optional<Date> value) {
    if (lastCheck_ == value)
        return;
    lastCheck_ = value;
    notify();
}

} // namespace wynfold
