// Tells which profile shows a browser window, which profiles exist, and opens the browser in a
// profile. The app model creates the one resolver and gives it to the window engine, which asks
// it about browser windows; the catalog comes from the browser's "Local State" file, re-read at
// most once per 5 s, and each window's profile control is searched for within a tenth of a second
// per question, resuming where the last question stopped.
#pragma once

#include "Platform/Accessibility/Accessibility.h"
#include "Platform/PlatformBackend.h"
#include "Platform/Time/MonotonicClock.h"
#include "Platform/Workspace/Workspace.h"
#include "Wynfold/Engine/WindowProfiles.h"
#include "WynfoldCore/Foundation/Date.h"
#include "WynfoldCore/Recovery/ApplicationLaunch.h"
#include "WynfoldCore/Recovery/ChromeProfileCatalog.h"
#include "WynfoldCore/Recovery/ChromeProfileTraversal.h"
#include "WynfoldCore/Setups/BrowserProfile.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace wynfold {

class ChromeProfileResolver final : public WindowProfiles {
public:
    // The wall clock, kept apart from the monotonic clock so that a clock change can be tried.
    using WallClock = std::function<Date()>;

    // The largest "Local State" read; a file of 16,000,000 bytes or more is not.
    static constexpr std::size_t largestCatalogFile = 15'999'999;
    static constexpr double catalogRereadInterval = 5.0; // seconds, wall clock
    static constexpr double questionBudget = 0.1;        // seconds, monotonic
    static constexpr double elementTimeout = 0.03;       // seconds per Accessibility call
    static constexpr double searchRetryInterval = 2.0;   // seconds, wall clock
    // How long a window's profile is looked for, and how many whole walks of its controls find
    // none the catalog lists, before its profile counts as one that cannot be told.
    static constexpr double identificationLimit = 15.0; // seconds, wall clock
    static constexpr int unmatchedWalksBeforeGivingUp = 2;

    ChromeProfileResolver(platform::Workspace& workspace, platform::Accessibility& accessibility,
                          platform::MonotonicClock& clock, WallClock wallClock);
    // The resolver of the backend's browser, on the backend's clock for both clocks.
    static std::unique_ptr<ChromeProfileResolver> forBackend(platform::PlatformBackend& backend);
    ChromeProfileResolver(const ChromeProfileResolver&) = delete;
    ChromeProfileResolver& operator=(const ChromeProfileResolver&) = delete;

    // The profiles of the catalog, by folder name; empty while there is no catalog.
    std::vector<BrowserProfile> availableProfiles();

    // The profile of the browser window whose element is `element` and whose window number is
    // `windowID`; absent while it cannot be told (yet). Without a catalog it touches nothing.
    std::optional<BrowserProfile> profile(const platform::AXElement& element,
                                          std::uint32_t windowID) override;

    // Unreadable when the last search of the window found that its browser keeps its controls
    // to itself (it started before the session's accessibility was on): its profile cannot be
    // told until the browser restarts, however long one waits. Unidentified when the window was
    // first asked about 15 s ago or more and two whole walks of its controls since named no
    // profile of the catalog, or there is no catalog.
    UntoldProfile untoldProfile(std::uint32_t windowID) const override;

    // Forgets the search of every window not in `windows`.
    void retainWindows(const std::set<std::uint32_t>& windows) override;

    // Whether the browser is asked for a window of a profile that shows none yet, or for one
    // more window of a profile already open.
    enum class ProfileWindow { first, another };
    // Starts opening the browser in the profile's folder, with `ProfileWindow::another` in a new
    // window, and answers its launch record at once. Throws `WynfoldError` when the folder is not
    // one the browser knows and keeps, or the browser is not installed; nothing is opened then. Its
    // sentence names the browser `browserName` (`recoverySentences`).
    std::shared_ptr<ApplicationLaunch>
    launch(const BrowserProfile& profile, ProfileWindow window,
           const std::optional<std::string>& browserName = std::nullopt);

private:
    // When a window was first asked about, and how many whole walks of its controls found no
    // profile since; a window that took over its number starts anew.
    struct FirstQuestion {
        platform::AXElement element;
        Date at;
        int unmatchedWalks = 0;
    };

    // One window's search for its profile control, kept between questions.
    struct Scan {
        platform::AXElement root;
        ChromeProfileTraversal<platform::AXElement> traversal;
        std::vector<std::string> labels; // texts of profile controls, in reading order
        std::optional<Date> completedAt; // absent while the walk is still going
        bool unreadable = false;         // the window's controls cannot be read at all
    };

    void refreshCatalog();
    std::optional<ChromeProfileCatalog> readCatalog() const;
    // Looks at nodes until the walk completes or the deadline passes.
    void walk(Scan& scan, platform::Instant deadline);
    void look(Scan& scan, const ChromeProfileTraversal<platform::AXElement>::Step& step);
    std::optional<std::string> text(const platform::AXElement& element, const char* attribute);
    // Whether `interval` seconds have passed since `since`; a clock set back makes it so.
    bool hasPassed(Date since, double interval) const;

    platform::Workspace& workspace_;
    platform::Accessibility& accessibility_;
    platform::MonotonicClock& clock_;
    WallClock wallClock_;
    std::optional<ChromeProfileCatalog> catalog_;
    Date lastRead_ = Date::distantPast(); // the last look at the file, successful or not
    std::map<std::uint32_t, Scan> scans_;
    std::map<std::uint32_t, FirstQuestion> firstQuestions_;
};

} // namespace wynfold
