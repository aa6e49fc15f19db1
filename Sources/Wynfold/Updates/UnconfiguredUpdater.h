// The updater of a build that names no update feed: it never starts, and says why.
#pragma once

#include "Wynfold/Updates/Updater.h"

namespace wynfold {

class UnconfiguredUpdater final : public Updater {
public:
    std::optional<UpdateError> start() override {
        return UpdateError{.domain = "app.wynfold.updates",
                           .code = 2,
                           .description = "Updates are not configured in this build."};
    }
    bool isConfigured() const override { return false; }
    bool canCheckForUpdates() const override { return false; }
    void checkForUpdates() override {}
    bool automaticallyChecksForUpdates() const override { return false; }
    void setAutomaticallyChecksForUpdates(bool) override {}
    std::optional<Date> lastUpdateCheckDate() const override { return std::nullopt; }
    void observeChanges(std::function<void()>) override {}
};

} // namespace wynfold
