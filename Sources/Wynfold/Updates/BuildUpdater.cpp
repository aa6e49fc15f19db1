#include "Wynfold/Updates/BuildUpdater.h"

#include "Wynfold/Updates/UnconfiguredUpdater.h"

namespace wynfold {

UpdaterFactory buildUpdaterFactory() {
    return [](UpdateUserDriver&, UpdaterDelegate&) -> std::unique_ptr<Updater> {
        return std::make_unique<UnconfiguredUpdater>();
    };
}

} // namespace wynfold
