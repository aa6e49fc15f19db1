#include "Wynfold/Engine/ChromeProfileResolver.h"

#include "Platform/Accessibility/AXNames.h"
#include "Wynfold/Engine/ApplicationLaunchRequest.h"
#include "WynfoldCore/Engine/WynfoldError.h"
#include "WynfoldCore/Recovery/ChromeProfileControl.h"
#include "WynfoldCore/Recovery/RecoverySentences.h"
#include "WynfoldCore/Storage/FileReading.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace wynfold {
namespace {

namespace ax = platform::ax;

constexpr const char* catalogFileName = "Local State";
const std::string browserBundleID(BrowserProfile::browserBundleID);

} // namespace

std::unique_ptr<ChromeProfileResolver>
ChromeProfileResolver::forBackend(platform::PlatformBackend& backend) {
    return std::make_unique<ChromeProfileResolver>(
        backend.workspace(), backend.accessibility(), backend.clock(),
        [&clock = backend.clock()] { return clock.date(); });
}

ChromeProfileResolver::ChromeProfileResolver(platform::Workspace& workspace,
                                             platform::Accessibility& accessibility,
                                             platform::MonotonicClock& clock, WallClock wallClock)
    : workspace_(workspace)
    , accessibility_(accessibility)
    , clock_(clock)
    , wallClock_(std::move(wallClock)) {}

bool ChromeProfileResolver::hasPassed(Date since, double interval) const {
    const double elapsed = wallClock_().secondsSince(since);
    // A time ahead of now can only be a clock set back since; waiting for the clock to catch up
    // could take hours.
    return elapsed < 0 || elapsed >= interval;
}

void ChromeProfileResolver::refreshCatalog() {
    const double elapsed = wallClock_().secondsSince(lastRead_);
    if (elapsed >= 0 && elapsed <= catalogRereadInterval)
        return;
    // Before the file is touched, so that a failed read is tried again only after a while too.
    lastRead_ = wallClock_();
    catalog_ = readCatalog();
}

std::optional<ChromeProfileCatalog> ChromeProfileResolver::readCatalog() const {
    const auto folder = workspace_.applicationDataFolder(browserBundleID);
    if (!folder)
        return std::nullopt;
    // The limit is kept by what is read, so a file that grows meanwhile is refused all the same.
    const auto data =
        readWholeFile(std::filesystem::path(*folder) / catalogFileName, largestCatalogFile);
    if (!data || !data->has_value())
        return std::nullopt;
    try {
        return ChromeProfileCatalog(**data);
    } catch (const std::exception&) {
        // The browser's own file is not ours to report on: without a catalog, no profile is
        // told or offered, and the next read may find a good file.
        return std::nullopt;
    }
}

std::vector<BrowserProfile> ChromeProfileResolver::availableProfiles() {
    refreshCatalog();
    std::vector<BrowserProfile> profiles;
    if (catalog_)
        for (const auto& entry : catalog_->entries())
            profiles.push_back(entry.profile);
    return profiles;
}

std::optional<BrowserProfile> ChromeProfileResolver::profile(const platform::AXElement& element,
                                                             std::uint32_t windowID) {
    auto first = firstQuestions_.find(windowID);
    if (first == firstQuestions_.end() || !(first->second.element == element))
        firstQuestions_.insert_or_assign(windowID, FirstQuestion{element, wallClock_()});
    refreshCatalog();
    if (!catalog_)
        return std::nullopt;
    const auto deadline = clock_.now() + platform::seconds(questionBudget);

    auto kept = scans_.find(windowID);
    if (kept != scans_.end() && !(kept->second.root == element))
        kept = scans_.end();
    if (kept != scans_.end() && kept->second.completedAt) {
        if (auto found = catalog_->profile(kept->second.labels))
            return found;
        if (!hasPassed(*kept->second.completedAt, searchRetryInterval))
            return std::nullopt;
        kept = scans_.end();
    }
    if (kept == scans_.end())
        kept = scans_
                   .insert_or_assign(windowID,
                                     Scan{element,
                                          ChromeProfileTraversal<platform::AXElement>(element),
                                          {},
                                          std::nullopt})
                   .first;

    Scan& scan = kept->second;
    walk(scan, deadline);
    if (!scan.traversal.isComplete())
        return std::nullopt;
    scan.completedAt = wallClock_();
    auto found = catalog_->profile(scan.labels);
    if (!found)
        ++firstQuestions_.at(windowID).unmatchedWalks;
    return found;
}

void ChromeProfileResolver::walk(Scan& scan, platform::Instant deadline) {
    // The budget is looked at between nodes, so one node's reads may run past it, each bounded
    // by the element's messaging timeout.
    while (clock_.now() < deadline) {
        const auto step = scan.traversal.next();
        if (!step)
            return;
        look(scan, *step);
    }
}

void ChromeProfileResolver::look(Scan& scan,
                                 const ChromeProfileTraversal<platform::AXElement>::Step& step) {
    const auto& node = step.node;
    accessibility_.setMessagingTimeout(node, elementTimeout);
    const auto role = text(node, ax::role);
    if (ChromeProfileControl::skipsContents(role))
        return;
    if (ChromeProfileControl::hasCandidateRole(role)) {
        const auto identifier = text(node, ax::identifier);
        const auto popupValue = text(node, ax::popupValue);
        const auto popup = accessibility_.copyAttributeValue(node, ax::hasPopup);
        const bool hasPopup = popup.ok() && platform::asBooleanNumber(popup.value).value_or(false);
        const ChromeProfileControl::Observation observed{
            .role = role,
            .identifier = identifier,
            .inToolbar = step.inToolbar,
            .popupValue = popupValue,
            .hasPopup = hasPopup,
        };
        // Every candidate within reach adds its texts; the catalog decides what they name.
        if (ChromeProfileControl::isCandidate(observed))
            for (const char* attribute : {ax::title, ax::description, ax::help})
                if (auto label = text(node, attribute))
                    scan.labels.push_back(std::move(*label));
    }
    const auto children = accessibility_.copyAttributeValue(node, ax::children);
    if (step.depth == 0 && children.error == platform::AXError::notImplemented)
        scan.unreadable = true;
    if (!children.ok())
        return;
    if (const auto list = platform::as<platform::AXElementList>(children.value))
        scan.traversal.append(*list, step, role);
}

std::optional<std::string> ChromeProfileResolver::text(const platform::AXElement& element,
                                                       const char* attribute) {
    const auto read = accessibility_.copyAttributeValue(element, attribute);
    if (!read.ok())
        return std::nullopt;
    auto value = platform::as<std::string>(read.value);
    if (!value || value->empty())
        return std::nullopt;
    return value;
}

UntoldProfile ChromeProfileResolver::untoldProfile(std::uint32_t windowID) const {
    const auto scan = scans_.find(windowID);
    if (scan != scans_.end() && scan->second.unreadable)
        return UntoldProfile::unreadable;
    // A walk that has not ended yet may still find the control: only whole walks that found
    // none count, unless there is no catalog to walk for.
    const auto first = firstQuestions_.find(windowID);
    const bool lookedEnough =
        first != firstQuestions_.end() &&
        (!catalog_ || first->second.unmatchedWalks >= unmatchedWalksBeforeGivingUp);
    if (lookedEnough && hasPassed(first->second.at, identificationLimit))
        return UntoldProfile::unidentified;
    return UntoldProfile::notYet;
}

void ChromeProfileResolver::retainWindows(const std::set<std::uint32_t>& windows) {
    const auto gone = [&](const auto& entry) { return !windows.contains(entry.first); };
    std::erase_if(scans_, gone);
    std::erase_if(firstQuestions_, gone);
}

std::shared_ptr<ApplicationLaunch>
ChromeProfileResolver::launch(const BrowserProfile& profile, ProfileWindow window,
                              const std::optional<std::string>& browserName) {
    const auto unavailable = [&browserName] {
        return WynfoldError::message(recoverySentences::unavailableBrowserProfile(browserName));
    };
    refreshCatalog();
    // The folder comes from the setups file, so it is checked in full before it goes anywhere
    // near a path or an argument: the name rule first keeps "..", separators and line breaks
    // out of both.
    const auto& folder = profile.directory;
    if (!BrowserProfile::validDirectory(folder))
        throw unavailable();
    if (!catalog_ || std::ranges::none_of(catalog_->entries(), [&](const auto& entry) {
            return entry.profile.directory == folder;
        }))
        throw unavailable();
    const auto dataFolder = workspace_.applicationDataFolder(browserBundleID);
    std::error_code error;
    if (!dataFolder || !std::filesystem::exists(std::filesystem::path(*dataFolder) / folder, error))
        throw unavailable();
    const auto location = workspace_.urlForApplication(browserBundleID);
    if (!location || workspace_.bundleIdentifier(*location) != browserBundleID)
        throw unavailable();
    const auto executable = workspace_.bundleExecutable(*location);
    if (!executable || executable->empty())
        throw unavailable();

    // One argument with the folder in it, never split or interpreted by a shell.
    std::vector<std::string> arguments{"--profile-directory=" + folder};
    if (window == ProfileWindow::another)
        arguments.push_back("--new-window");
    return requestApplicationLaunch(workspace_, clock_, *location, LaunchActivation::background,
                                    std::move(arguments), LaunchInstance::newInstance);
}

} // namespace wynfold
