/*
 * Picks the updater when the factory is called, not when it is created: feed settings are read on
 * each call, and a build without a configured feed gets an updater that needs neither driver nor
 * delegate.
 */
#include "Wynfold/Updates/BuildUpdater.h"

#include "Wynfold/Updates/Feed/InstalledProgram.h"
#include "Wynfold/Updates/Feed/UpdateFeedSettings.h"
#include "Wynfold/Updates/UnconfiguredUpdater.h"

namespace wynfold {

UpdaterFactory buildUpdaterFactory(UserDefaults& defaults) {
    return [&defaults](UpdateUserDriver& driver,
                       UpdaterDelegate& delegate) -> std::unique_ptr<Updater> {
        const auto feed = buildUpdateFeedSettings();
        if (!feed.isConfigured())
            return std::make_unique<UnconfiguredUpdater>();
        return std::make_unique<FeedUpdater>(installedProgramUpdates(feed), defaults, driver,
                                             delegate);
    };
}

} // namespace wynfold
