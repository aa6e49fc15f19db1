// The setup guide's whole state: its page, the setup it saved, its test restore and a capped log
// of what the user did. It decides every page change; it never touches the disk.
#pragma once

#include "WynfoldCore/Foundation/Date.h"
#include "WynfoldCore/Foundation/UUID.h"
#include "WynfoldCore/Guide/FirstRestoreState.h"
#include "WynfoldCore/Guide/OnboardingEvent.h"
#include "WynfoldCore/Guide/OnboardingFacts.h"
#include "WynfoldCore/Guide/OnboardingStep.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace wynfold {

struct OnboardingFile;

// Every operation is a silent no-op when its condition does not hold: no event, no change.
// Operations that log an event take the wall-clock time to stamp it with.
class OnboardingProgress {
public:
    static constexpr std::int64_t currentVersion = 1;
    static constexpr std::size_t eventLimit = 100;

    // Whether the guide saved a new setup or adopted one the user already had.
    enum class SetupOrigin { saved, existing };

    // A new record: on the welcome page, shown, nothing saved, and one `started` event.
    explicit OnboardingProgress(Date now);

    // The owner may set these three directly.
    std::int64_t version = currentVersion;
    UUID sessionID = UUID::random(); // made once with the record; no rule changes it
    std::string draftName = "My setup";

    OnboardingStep step() const { return step_; }
    // The guide is open; the main window then shows it instead of the main view.
    bool isPresented() const { return isPresented_; }
    const std::optional<UUID>& savedSetupID() const { return savedSetupID_; }
    std::int64_t savedWindowCount() const { return savedWindowCount_; }
    // When the guide was first completed; kept for good once set.
    const std::optional<Date>& completedAt() const { return completedAt_; }
    const std::optional<FirstRestoreState>& firstRestore() const { return firstRestore_; }
    // Window access was asked for and no grant has been seen since; absent reads as false.
    const std::optional<bool>& permissionRequestPending() const {
        return permissionRequestPending_;
    }
    // Oldest first, never more than `eventLimit`.
    const std::vector<OnboardingEvent>& events() const { return events_; }

    // Appends an event on the current page. A `viewed` right after a `viewed` of the same page
    // is dropped, so redrawing a page does not flood the log.
    void record(OnboardingEvent::Kind kind, Date now);

    bool canAdvance(const OnboardingFacts& facts) const;
    void advance(const OnboardingFacts& facts, Date now);
    void back();
    void deferFlow(Date now);
    void resume(Date now);
    void showAccess();
    void setupSaved(const UUID& id, std::int64_t windowCount, SetupOrigin origin, Date now);
    void finish(const std::set<UUID>& existingSetupIDs, Date now);
    // Repairs a record read back from disk: a page no operation leads to, a test restore the
    // previous run never finished, and a saved setup that is gone. Records nothing.
    void reconcile(const std::set<UUID>& existingSetupIDs);
    // Claims the test restore of `setupID`; false when the guide is not ready for it.
    [[nodiscard]] bool beginFirstRestore(const UUID& setupID);
    // Settles a running test restore with the verdict of its result.
    void finishFirstRestore(const RestoreResult& result);

    // Whether a setup can be saved on this system, whatever the record says.
    static bool canSave(const OnboardingFacts& facts);

    bool operator==(const OnboardingProgress&) const = default;

private:
    // The file reader builds a record field by field.
    friend struct OnboardingFile;
    OnboardingProgress() = default;

    OnboardingStep step_ = OnboardingStep::welcome;
    bool isPresented_ = true;
    std::optional<UUID> savedSetupID_;
    std::int64_t savedWindowCount_ = 0;
    std::optional<Date> completedAt_;
    std::optional<FirstRestoreState> firstRestore_;
    std::optional<bool> permissionRequestPending_;
    std::vector<OnboardingEvent> events_;
};

} // namespace wynfold
