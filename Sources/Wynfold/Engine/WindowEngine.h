// The one gateway of the app to the live desktop: screens, Desktops, apps and windows. The app
// model creates one and keeps it; everything runs on the main thread.
#pragma once

#include "Platform/PlatformBackend.h"
#include "Wynfold/Engine/ChangeNotifier.h"
#include "Wynfold/Engine/DesktopVisits.h"
#include "Wynfold/Engine/EngineCaches.h"
#include "Wynfold/Engine/TraceSink.h"
#include "Wynfold/Engine/WindowProfiles.h"
#include "WynfoldCore/Engine/AppWindow.h"
#include "WynfoldCore/Engine/Display.h"
#include "WynfoldCore/Engine/WindowSnapshot.h"
#include "WynfoldCore/Engine/WynfoldError.h"
#include "WynfoldCore/Planning/DesktopOccupancy.h"
#include "WynfoldCore/Setups/AppWindowPresence.h"
#include "WynfoldCore/Storage/UserDefaults.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <set>
#include <stop_token>
#include <string>
#include <vector>

namespace wynfold {

struct SurfaceChecks;

class WindowEngine {
public:
    // Expects the system bridge to be configured for the same backend (WynfoldSystemConfigure).
    // Reads its own settings from `defaults` here, once: a change takes effect with the next
    // engine, that is at the next start of the app.
    WindowEngine(platform::PlatformBackend& backend, const UserDefaults& defaults);
    WindowEngine(const WindowEngine&) = delete;
    WindowEngine& operator=(const WindowEngine&) = delete;

    platform::PlatformBackend& backend() { return backend_; }
    // How the engine shows another Desktop for a window it can reach only there, and closes an
    // overview in the way of a resize. Without it such a window stays out of reach.
    void setDesktopVisits(DesktopVisits::Factory factory) { desktopVisits_ = std::move(factory); }
    // Where the desktop's word of a change reaches the engine's waits (the X11 event watch,
    // which holds it weakly: the watch may outlive the engine).
    ChangeNotifier& changes() { return *changes_; }
    std::weak_ptr<ChangeNotifier> changeListener() const { return changes_; }

    // MARK: screens and Desktops

    // The Desktop-service session: boot session id, the window-manager app's process id and
    // launch time joined by ":". Saved Desktop ids are trusted only while it is unchanged; absent
    // when a part is unknown.
    std::optional<std::string> desktopSessionID();
    // Every connected screen with its user Desktops, ordered by the left edge of its frame.
    std::vector<Display> displays();
    // Every Desktop id of the screen in the window server's order, fullscreen Desktops included.
    std::vector<std::uint64_t> allSpaceIDs(const std::string& displayID);
    // Whether the Desktop still holds windows; windows also on a `retaining` Desktop do not count.
    DesktopOccupancy desktopOccupancy(std::uint64_t spaceID,
                                      const std::set<std::uint64_t>& retaining);

    // MARK: windows

    // Which windows an inventory reads in depth and which it keeps.
    struct InventoryOptions {
        // Read every window through Accessibility (titles, identities, icons) and report apps
        // that could not be read; otherwise only windows without a verdict are read.
        bool includeAccessibilityDetails = false;
        // Keep windows known not to be standard windows.
        bool includeExcludedCandidates = false;
    };
    // Other apps' windows sorted by app name, then window number. Absent when the window list
    // cannot be read, and, without details, when some app's windows could not be read.
    std::optional<std::vector<AppWindow>> windowInventory(InventoryOptions options);
    // How many inventories were taken.
    std::uint64_t inventoriesTaken() const { return inventoriesTaken_; }
    // A number that changes whenever the engine learns something of windows that an inventory
    // reports: in each inventory, and in a window's verdict or a launch counted at any size
    // outside one. While it and the desktop's reading stay the same, so does the next quick
    // inventory, unless the last one waits on time.
    std::uint64_t windowFactsRevision() const { return windowFactsRevision_; }
    // The last inventory listed a window whose verdict time alone may change (a browser surface
    // not yet hidden long enough to count as a helper): the next one may differ though nothing
    // else did.
    bool lastInventoryWaitsOnTime() const { return lastInventoryWaitsOnTime_; }
    // Counts the windows of the process (one launch of it) whatever their size. A process the
    // app started for one saved window shows that window, even when the program opens it
    // smaller than a window a user arranges (a clock told to open at 420×60): it is restored to
    // its saved frame instead of being passed over. Ends with the process.
    void countWindowsOfAnySize(std::int32_t pid, std::optional<Date> launchDate);
    // The window's bounds from the window list; absent when it is not listed or has none.
    std::optional<Rect> frame(std::uint32_t windowID);
    // The Desktops the window server says the window is on, in its order; empty when unknown.
    std::vector<std::uint64_t> membership(std::uint32_t windowID);

    // MARK: window identity

    // Throws `WynfoldError`: windowGone when the window no longer belongs to the app launch the
    // record describes, windowNotReady while the window server is not ready to tell.
    void validateIdentity(const AppWindow& window);
    // The identity last recorded for this window in this app launch, whatever its verdict.
    std::optional<SavedWindowIdentity> verifiedIdentity(const AppWindow& window) const;
    // Windows of the apps that were found not to be standard windows, for app recovery to look
    // at again; only windows on exactly one Desktop.
    std::vector<AppWindow> excludedRecoveryCandidates(const std::set<std::string>& bundleIDs);
    // Whether any running instance of the app shows a standard window or a dialog.
    AppWindowPresence appWindowPresence(const std::string& bundleID);

    // MARK: moving and sizing windows

    // The window with the one Desktop and screen it is on now.
    WindowSnapshot snapshot(const AppWindow& window);
    // Whether a move also checks that the window kept its size.
    enum class SizeCheck { verify, skip };
    // Puts the window on the destination Desktop (and its screen), verifies it arrived, and
    // answers the confirmation text. With `SizeCheck::verify`, a size change of more than 1 point
    // fails.
    QCoro::Task<std::string> move(WindowSnapshot snapshot, Desktop destination,
                                  std::optional<Point> exactOrigin, SizeCheck sizeCheck,
                                  std::stop_token cancel);
    // Writes the window's position; callers poll for where it went.
    QCoro::Task<void> setPosition(AppWindow window, Point point, std::stop_token cancel);
    // Gives the window its saved Desktop, position and size, and answers once all three hold.
    QCoro::Task<std::string> restoreWindow(WindowSnapshot snapshot, Desktop destination, Size size,
                                           std::optional<Point> exactOrigin,
                                           std::stop_token cancel);
    // Puts the window back on the snapshot's Desktop and screen at its position and size. Throws
    // the engine's `WynfoldError`s, and a message when the Desktop came back but the app kept the
    // window more than 2 points away from its position.
    QCoro::Task<void> putBack(WindowSnapshot snapshot, std::stop_token cancel);

    // The error an Accessibility write result stands for, with `message` as its text where the
    // result does not have a sentence of its own; absent for success.
    static std::optional<WynfoldError> attributeWriteError(platform::AXError result,
                                                           const std::string& message);

    // MARK: window access

    // Confirms through Accessibility that the window is a standard window and records its
    // identity for the rest of its app's launch.
    QCoro::Task<void> verifyStandardWindow(AppWindow window, std::stop_token cancel);
    // What the last check said, for the same app launch; false without one.
    bool isConfirmedStandard(const AppWindow& window) const;
    // Drops the window's held element; the next lookup reads it anew.
    void invalidateAccessibilityReference(const AppWindow& window);

    // MARK: what the engine keeps

    // What the last inventory with Accessibility details could not read.
    struct DetailedInventoryReport {
        bool available = false; // the window list could be read
        // Names of the apps whose windows could not be read through Accessibility.
        std::set<std::string> unavailableApps;
        // Names of the browsers with standard windows whose profile is not known yet.
        std::set<std::string> unverifiedCaptureApps;
        // Names of the browsers with standard windows whose profile cannot be read until the
        // browser restarts; a capture saves those windows without one.
        std::set<std::string> unreadableProfileApps;
        // Names of the browsers with standard windows whose profile was looked for long enough
        // and names none the browser lists; a capture saves those windows without one.
        std::set<std::string> unidentifiedProfileApps;
    };
    const DetailedInventoryReport& lastDetailedInventory() const { return lastDetailedInventory_; }
    // What the engine remembers between readings; read by tests and diagnostics only.
    const EngineCaches& caches() const { return caches_; }

    // Where the engine's operations, and Desktop control working through it, count and time
    // themselves: the running restore's trace, which must outlive its use. `nullptr` ends it;
    // until one is given, and after, nothing is kept.
    void setTraceSink(TraceSink* sink);
    TraceSink& trace() { return *trace_; }

    // Tells browser windows' profiles apart; it must outlive its use. `nullptr`: none, and no
    // window has a profile.
    void setWindowProfiles(WindowProfiles* profiles);

    // The window numbers of the app's own presentation surfaces (the restore overlay), which no
    // Desktop counts as occupied by. The model sets where they come from.
    using PresentationWindows = std::function<std::set<std::uint32_t>()>;
    const PresentationWindows& presentationWindowIDs() const { return presentationWindowIDs_; }
    void setPresentationWindowIDs(PresentationWindows source) {
        presentationWindowIDs_ = std::move(source);
    }

private:
    using ElementMap = std::map<std::uint32_t, platform::AXElement>; // by window number
    using ElementsByProcess = std::map<std::int32_t, ElementMap>;
    using Memberships = std::map<std::uint32_t, std::vector<std::uint64_t>>;
    struct InventoryPass;

    // MARK: window inventory
    std::optional<AppWindow> inventoryWindow(const platform::WindowListEntry& entry,
                                             InventoryPass& pass);
    // Whether a browser window that Accessibility does not expose has stayed hidden long enough
    // to be a helper surface; keeps the surfaces' first-seen times.
    bool isHiddenBrowserHelper(const platform::WindowListEntry& entry,
                               const std::vector<std::uint64_t>& spaces,
                               const platform::RunningApplication& app, bool wasKnown,
                               InventoryPass& pass);
    // The window's entry in the window list, from the single-window query, else the full list.
    std::optional<platform::WindowListEntry> windowInfo(std::uint32_t windowID);
    // Reads and caches one app's window elements.
    ElementMap axWindows(std::int32_t pid);
    // Drops the cached window elements of app launches that no longer run. Once per inventory
    // rather than at every app's read, which would ask about every app once per app: every
    // reader of the cache takes an entry only for the launch it asks about, so an entry left
    // over in between is never used.
    void dropEndedLaunches(const InventoryPass& pass);
    // The running app of a process; absent when there is none or it has terminated.
    std::optional<platform::RunningApplication> runningApp(std::int32_t pid);
    // The ids of the Desktops that the screens show.
    std::set<std::uint64_t> activeDesktops();
    // The verdict on a window when it was made for this launch of `app`.
    std::optional<KnownWindow> knownWindow(std::uint32_t windowID,
                                           const platform::RunningApplication& app) const;
    // The app's last "AXWindows" read succeeded.
    bool windowListAvailable(std::int32_t pid) const;

    // MARK: off-Desktop and hidden windows
    bool isOrderedOutSurface(std::uint32_t windowID, const platform::RunningApplication& app,
                             const std::vector<std::uint64_t>& spaces,
                             const std::set<std::uint64_t>& activeDesktops,
                             SurfaceChecks& orderedIn);
    bool isOrderedOutSurface(const AppWindow& window);
    void exposeOffDesktopWindows(const std::vector<platform::WindowListEntry>& list,
                                 const std::set<std::uint64_t>& activeDesktops,
                                 ElementsByProcess& elements, Memberships& memberships,
                                 SurfaceChecks& orderedIn);
    // `wanted` maps each window to find to whether it is ordered in on its Desktop. True when at
    // least one element was found and cached.
    bool exposeRemoteWindows(std::int32_t pid, const std::optional<Date>& launch,
                             const std::map<std::uint32_t, bool>& wanted);

    using ElementAction = std::function<void(const platform::AXElement&)>;

    QCoro::Task<void> resizeAndVerify(AppWindow window, Size size, std::stop_token cancel);

    // MARK: restoring a saved frame
    // Where `restoreWindow` takes a window: the live screen and Desktop, and the outer frame.
    struct RestoreGoal {
        Display screen;
        Desktop desktop;
        Size size;
        Point origin;
    };
    // Refuses a restore that cannot work before anything changes.
    void requireRestorable(Size size);
    // The origin the window goes to on the goal's screen: `exactOrigin`, or where its position
    // relative to the usable frame puts it. Throws when the window cannot be placed there.
    Point restoreOrigin(const Rect& current, const std::vector<Display>& screens,
                        const Display& target, Size size, std::optional<Point> exactOrigin);
    // The window is on the goal's Desktop and screen with the goal's frame, within tolerance.
    bool reachedGoal(const AppWindow& window, const Rect& frame, const RestoreGoal& goal);
    // Resizes the window on the way, moves it to the goal's Desktop and origin, and gives it its
    // size.
    QCoro::Task<void> moveTowardGoal(AppWindow window, Rect current, RestoreGoal goal,
                                     std::stop_token cancel);
    // Puts the window back at the goal's origin when the app moved it, and waits until the
    // goal holds for a moment.
    QCoro::Task<void> holdGoal(AppWindow window, RestoreGoal goal, std::stop_token cancel);
    void requireWritableSize(const platform::AXElement& element);
    void writeSize(const platform::AXElement& element, Size size);
    void writePosition(const platform::AXElement& element, Point point);
    // The window's element, with up to four lookups and a search of other Desktops.
    QCoro::Task<platform::AXElement> accessibilityElement(AppWindow window, std::stop_token cancel);
    // Runs the action on the window's element; when that fails in a way a visit may cure, visits
    // the window's Desktop, tries once more there, and always returns to the user's Desktop.
    QCoro::Task<void> withWindowAccessibility(AppWindow window, ElementAction action,
                                              std::stop_token cancel);
    QCoro::Task<void> attemptAccess(AppWindow window, ElementAction action, std::stop_token cancel);
    QCoro::Task<void> roundTrip(AppWindow window, ElementAction action, Display screen,
                                Desktop windowDesktop, Desktop previous, std::stop_token cancel);
    void recordStandardCheck(const AppWindow& window, const platform::AXElement& element);

    // The window server's entry for a screen, falling back to the first entry when screens
    // share their Desktops; absent when there is none.
    std::optional<nlohmann::json> layoutEntry(const nlohmann::json& layout,
                                              const std::string& displayID);
    std::optional<platform::RunningApplication> dock();

    platform::PlatformBackend& backend_;
    EngineCaches caches_;
    DetailedInventoryReport lastDetailedInventory_;
    std::uint64_t inventoriesTaken_ = 0;
    std::uint64_t windowFactsRevision_ = 0;
    bool lastInventoryWaitsOnTime_ = false;
    TraceSink* trace_;
    DesktopVisits::Factory desktopVisits_;
    std::shared_ptr<ChangeNotifier> changes_ = std::make_shared<ChangeNotifier>();
    WindowProfiles* windowProfiles_;
    PresentationWindows presentationWindowIDs_ = [] { return std::set<std::uint32_t>(); };
    std::optional<std::string> bootSessionID_;
    std::optional<platform::RunningApplication> dock_;
    // The launches whose windows count whatever their size, by process id.
    std::map<std::int32_t, std::optional<Date>> launchesOfAnySize_;
    // Whether windows on other Desktops are searched for through the apps' remote elements.
    bool usesRemoteWindowLookup_ = false;
};

} // namespace wynfold
