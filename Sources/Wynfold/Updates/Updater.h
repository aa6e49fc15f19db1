// The update service the app drives: it checks a feed, downloads, verifies and installs a newer
// build, and reports every step through its user driver. Its delegate decides whether a check may
// start and whether the relaunch after an install must wait.
#pragma once

#include "Wynfold/Updates/UpdateRecords.h"
#include "Wynfold/Updates/UpdateUserDriver.h"
#include "WynfoldCore/Foundation/Date.h"
#include "WynfoldCore/Storage/UserDefaults.h"

#include <functional>
#include <memory>
#include <optional>

namespace wynfold {

class UpdaterDelegate {
public:
    virtual ~UpdaterDelegate() = default;

    // Asked before every check, asked for or scheduled; an error refuses the check.
    virtual std::optional<UpdateError> mayPerformUpdateCheck() = 0;
    // Asked before the relaunch that finishes an install. True keeps the relaunch for later:
    // whoever answered so calls `relaunch` when the time has come.
    virtual bool postponeRelaunch(UpdateAction relaunch) = 0;
};

class Updater {
public:
    virtual ~Updater() = default;

    // Starts the service once; an error says why it cannot run.
    virtual std::optional<UpdateError> start() = 0;
    // A build without an update feed can never start; retrying is pointless there.
    virtual bool isConfigured() const = 0;

    // Whether a check may start now (no check, download or install is running).
    virtual bool canCheckForUpdates() const = 0;
    // A check the user asked for; it reports through the user driver.
    virtual void checkForUpdates() = 0;
    // The updater's own setting, kept by the updater.
    virtual bool automaticallyChecksForUpdates() const = 0;
    virtual void setAutomaticallyChecksForUpdates(bool value) = 0;
    virtual std::optional<Date> lastUpdateCheckDate() const = 0;

    // Called on the main thread after any of the three observable values above changed.
    virtual void observeChanges(std::function<void()> changed) = 0;
};

// Makes the updater for a user driver and a delegate, both of which outlive it.
using UpdaterFactory =
    std::function<std::unique_ptr<Updater>(UpdateUserDriver& driver, UpdaterDelegate& delegate)>;

// Makes a program's updater factory from the app's own settings, where an updater keeps the
// user's automatic-check choice; the settings outlive every updater the factory makes.
using UpdaterFactoryMaker = std::function<UpdaterFactory(UserDefaults& defaults)>;

} // namespace wynfold
