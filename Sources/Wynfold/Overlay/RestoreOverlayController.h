// The restore overlay the app model drives: started for a restore, showing its progress on one
// click-through panel per screen, closing its panels while a review question is open, showing
// the outcome for 1.8 s before it fades out, and dismissed at once when asked. It also plays
// the animation as a preview that changes no window.
//
// Delayed steps (the dismissal, the preview's steps) are timers on the app's clock that capture
// the generation: every dismissal starts a new one, and a step of an older generation does
// nothing, so the end of an earlier restore never closes the panels of a newer one.
#pragma once

#include "Platform/Time/MonotonicClock.h"
#include "Wynfold/Overlay/RestoreOverlayPanel.h"
#include "Wynfold/Overlay/RestoreOverlayState.h"
#include "Wynfold/Runtime/Observed.h"
#include "WynfoldCore/Restore/RestoreProgress.h"
#include "WynfoldCore/Results/RestoreResult.h"
#include "WynfoldCore/Setups/SavedSetup.h"

#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace wynfold {

class RestoreOverlayController final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isPreviewing READ isPreviewing NOTIFY isPreviewingChanged)

public:
    static constexpr std::size_t appLimit = 6;
    static constexpr platform::Duration outcomeHold = platform::seconds(1.8);
    static constexpr platform::Duration fadeOutDuration = platform::seconds(0.18);
    static constexpr platform::Duration previewStep = platform::seconds(0.85);
    static constexpr platform::Duration previewEnding = platform::seconds(1.2);

    explicit RestoreOverlayController(platform::MonotonicClock& clock, QObject* parent = nullptr);
    ~RestoreOverlayController() override;

    // Dismisses whatever shows; panels open through `factory` from now on, or not at all
    // without one. The caller keeps the factory alive until it installs another one.
    void setPanelFactory(RestoreOverlayPanelFactory* factory);

    // Dismisses whatever shows and prepares the overlay for a restore of `setup`; the first
    // progress opens the panels.
    void begin(const SavedSetup& setup);
    // Whether a review question of the running restore is open.
    enum class Review { closed, open };
    // Shows the progress of the running restore; the panels close while a review question is
    // open and open anew after it. Does nothing outside a restore.
    void update(const RestoreProgress& progress, Review review);
    // Shows the outcome of the restore and fades out 1.8 s later, or dismisses at once without
    // a result. Does nothing outside a restore.
    void finish(const std::optional<RestoreResult>& result);
    // Removes the overlay at once and stops every pending step; harmless when nothing shows.
    void dismiss();
    // Plays the animation for `name` and the apps of `bundleIDs`, one after the other, then a
    // restored outcome.
    void preview(const std::string& name, const std::vector<std::string>& bundleIDs);

    // An animation preview runs or its outcome is still on screen.
    bool isPreviewing() const { return isPreviewing_.value(); }

    // What the overlay does, for the model and its tests; no view reads it.
    // The window numbers of the open panels, also while they wait for and go through the fade
    // out; Desktop checks ignore these windows.
    std::set<std::uint32_t> windowIDs() const;
    bool isRestoring() const { return isRestoring_; }
    const RestoreOverlayState& state() const { return state_; }
    // Renewed by every dismissal.
    std::uint64_t generation() const { return generation_; }

Q_SIGNALS:
    // Fires when `isPreviewing` takes a new value.
    void isPreviewingChanged();

private:
    using TimerID = platform::MonotonicClock::TimerID;

    // A fresh state for `name` with the first six distinct, non-empty app ids.
    void configure(const std::string& name, const std::vector<std::string>& bundleIDs);
    // Applies `edit` to the state and shows the open panels the result when it changed.
    void change(const std::function<void(RestoreOverlayState&)>& edit);
    void showPanels();
    void closePanels();
    void scheduleDismissal();
    void fadeOut(std::uint64_t generation);
    void endDismissal(std::uint64_t generation);
    // The preview's step for the app at `index`, or its ending after the last app.
    void schedulePreviewStep(std::size_t index, std::uint64_t generation);
    void setIsPreviewing(bool value);
    void cancel(std::optional<TimerID>& timer);

    platform::MonotonicClock& clock_;
    RestoreOverlayPanelFactory* factory_ = nullptr;
    RestoreOverlayState state_;
    std::vector<std::unique_ptr<RestoreOverlayPanel>> panels_;
    std::optional<TimerID> dismissal_;
    std::optional<TimerID> previewStep_;
    std::uint64_t generation_ = 0;
    bool isRestoring_ = false;
    Observed<bool> isPreviewing_{*this, &RestoreOverlayController::isPreviewingChanged, false};
};

} // namespace wynfold
