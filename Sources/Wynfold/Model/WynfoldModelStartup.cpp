// How the model comes to life: its services, its settings, the feature objects on their hosts,
// the setups, the guide, the first picture of the desktop, and what follows a change of the
// connected screens.
#include "Wynfold/Analytics/UsageAnalytics.h"
#include "Wynfold/LoginItems/MemoryLoginItemService.h"
#include "Wynfold/MissionControl/DesktopCreator.h"
#include "Wynfold/Model/WynfoldModel.h"
#include "Wynfold/Runtime/Sleep.h"
#include "WynfoldCore/Analytics/AnalyticsPreferences.h"

#include <QLocale>

namespace wynfold {

// The features share this model's engine, picture, status and operation slot, and reach back into
// the model through `hosts_`. C++ builds members in the order the class declares them, not in the
// order of this list, so moving a declaration can change what is ready when a later initializer
// uses it. The steps in the body depend on each other too: services, then stored state, then the
// desktop, then the observers.
WynfoldModel::WynfoldModel(Environment environment, QObject* parent)
    : QObject(parent)
    , environment_(std::move(environment))
    , chromeProfiles_(ChromeProfileResolver::forBackend(environment_.backend))
    , engine_(std::make_unique<WindowEngine>(environment_.backend, environment_.defaults))
    , analytics_(std::make_unique<UsageAnalytics>(
          environment_.defaults, environment_.distributionBuild, clock(), environment_.build,
          environment_.analytics ? *environment_.analytics : UsageAnalytics::Services::offline()))
    , preferences_(environment_.defaults)
    , hosts_(*this, environment_.backend)
    , moveTest_({.engine = *engine_,
                 .picture = picture_,
                 .operation = operation_,
                 .status = status_,
                 .host = hosts_.moveTest})
    , status_(clock())
    , setupStore_(setupsFile(), environment_.confirmDataFolder)
    , library_({.defaults = environment_.defaults,
                .store = setupStore_,
                .status = status_,
                .clock = clock(),
                .host = hosts_.setupLibrary,
                .nameOrder = LocalizedStandardOrder(QLocale::system().name().toStdString())})
    , feedback_({.build = environment_.build,
                 .operatingSystem = environment_.operatingSystem,
                 .picture = picture_,
                 .navigation = navigation_,
                 .host = hosts_.feedback})
    , onboardingStore_(environment_.dataFolder, environment_.confirmDataFolder)
    , guide_({.store = onboardingStore_,
              .clock = clock(),
              .picture = picture_,
              .navigation = navigation_,
              .status = status_,
              .analytics = *analytics_,
              .host = hosts_.guide})
    , windowAccess_(
          {.system = hosts_.windowAccess, .clock = clock(), .picture = picture_, .status = status_})
    , restoreOverlay_(clock())
    , restorer_({.engine = *engine_,
                 .clock = clock(),
                 .analytics = *analytics_,
                 .operation = operation_,
                 .preferences = preferences_,
                 .picture = picture_,
                 .status = status_,
                 .state = restoreState_,
                 .host = hosts_.restorer})
    , profileReading_(clock()) {
    // Comes before any reading, so that the engine already has its Desktop visits and window
    // profiles when the first picture is taken.
    startServices();
    followPreferences();
    library_.load();
    guide_.load();
    // The draft name is part of the guide's stored state, so this has to follow guide_.load().
    library_.setSetupName(guide_.onboarding().draftName);
    followFeatures();
    // Needs the setups and the guide loaded: the refresh checks for setup changes and looks at the
    // guide's step, and the start event counts the setups.
    takeStartPicture();
    startWatching();
}

// Either takes the full picture and reports the start at once, or reads only access and screens
// and leaves the rest to takeFirstPicture. On both paths the start event follows a full refresh.
void WynfoldModel::takeStartPicture() {
    if (environment_.firstPicture == FirstPicture::duringStart) {
        refresh(OnboardingPreview::renew);
        reportAppStarted();
        return;
    }
    // What the window shows first reads no window: access and the screens.
    refreshAccessAndScreens();
    firstPicturePending_ = true;
}

void WynfoldModel::startWatching() {
    library_.startSetupChangeMonitoring();
    appUpdates_->start();
    // The screen observer holds the model weakly: it outlives the model in the backend.
    environment_.backend.screens().observeScreenParameters([self = QPointer<WynfoldModel>(this)] {
        // QPointer turns null when the model is destroyed, so a late screen change then does
        // nothing.
        if (self)
            self->screenParametersChanged();
    });
}

void WynfoldModel::startServices() {
    picture_.readCommandLinesFrom(environment_.backend.workspace());
    engine_->setDesktopVisits(DesktopCreator::visitsFor(*engine_));
    // The engine is given a plain pointer; the model keeps ownership of the resolver, which has to
    // stay alive as long as the engine may use it.
    engine_->setWindowProfiles(chromeProfiles_.get());
    appUpdates_ = std::make_unique<AppUpdates>(clock(), environment_.updater);
    loginItems_ = environment_.loginItems;
    // Without a login item service from the environment, the model creates one in memory and owns
    // it through `ownLoginItems_`. `loginItems_` is a plain pointer in both cases, so other code
    // need not know who owns the service.
    if (!loginItems_) {
        ownLoginItems_ = std::make_unique<MemoryLoginItemService>();
        loginItems_ = ownLoginItems_.get();
    }
    // The callbacks hold the model weakly: they outlive it in the engine and the updater.
    const QPointer<WynfoldModel> self(this);
    engine_->setPresentationWindowIDs(
        [self] { return self ? self->restoreOverlay_.windowIDs() : std::set<std::uint32_t>(); });
    // A model that is gone counts as busy, whereas the window list above falls back to an empty
    // set.
    appUpdates_->workspaceIsBusy = [self] { return !self || self->isWorkspaceBusyForUpdate(); };
    appUpdates_->focusSettings = [self] {
        if (!self || !self->canShowSettings())
            return;
        // The section is chosen before Settings is selected, so the page opens on General at once.
        self->navigation_.setSettingsSection(SettingsSection::general);
        self->navigation_.setSelectedSection(AppSection::settings);
    };
}

// Completes a start whose picture was put off. Later calls return at once, as does a call after a
// start that already took its picture.
void WynfoldModel::takeFirstPicture() {
    if (!firstPicturePending_)
        return;
    // Cleared before the refresh, so that a call arriving while it runs cannot take the picture
    // and report the start a second time.
    firstPicturePending_ = false;
    refresh(OnboardingPreview::renew);
    reportAppStarted();
}

void WynfoldModel::reportAppStarted() {
    auto& defaults = analytics_->defaults();
    if (!analytics_->mayCapture())
        return;
    // Worked out before the event is queued, because the key is set afterwards. A missing key
    // counts as false, so a first run gives true; once the key is set, only a needed local reset
    // makes it true again.
    const bool firstLaunch = AnalyticsPreferences::needsLocalReset(defaults) ||
                             !defaults.boolean(AnalyticsPreferences::hasSharedKey).value_or(false);
    const nlohmann::json properties = {
        {"setup_count", library_.setups().size()},
        {"screen_count", picture_.displays().size()},
        {"accessibility_allowed", picture_.hasAccessibility()},
        {"onboarding_complete", guide_.onboarding().completedAt().has_value()},
        {"first_analytics_launch", firstLaunch}};
    // The key is set only when the event was accepted. After a refused one, the next start still
    // counts as the first.
    if (analytics_->enqueue(WynfoldAnalyticsEvent::appStarted, properties))
        (void)defaults.set(AnalyticsPreferences::hasSharedKey, true);
}

// The task is not kept: the QCoro coroutine carries on by itself after this returns, so it gets a
// weak pointer instead of relying on the model staying alive.
void WynfoldModel::screenParametersChanged() {
    followScreenChange(QPointer<WynfoldModel>(this));
}

// Stops what is running at once, but takes the new picture only after a wait. Changes are not
// merged: two that come 0.3 seconds apart each wait their own 0.8 seconds and each refresh.
QCoro::Task<void> WynfoldModel::followScreenChange(QPointer<WynfoldModel> model) {
    if (!model)
        co_return;
    model->restoreOverlay_.dismiss();
    // The running operation ends through its own cancellation handling; the slot keeps it.
    model->operation_.cancel();
    model->add("Screen setup changed", "Refresh your destination before moving a window.",
               std::nullopt);
    auto& clock = model->clock();
    try {
        co_await sleep(clock, platform::seconds(0.8), {});
    } catch (const CancellationError&) {
        // The picture is taken again whether the wait ran out or ended early.
    }
    // Tested again because the model may have been destroyed during the wait; the check at the top
    // covers only the time before it.
    if (model)
        model->refresh(OnboardingPreview::renew);
}

} // namespace wynfold
