/*
 * Puts a browser with profiles in front of the simulated desktop by letting a window's title carry
 * its profile. Opening a window writes the profile name at the end of the title, and reads of the
 * control tree turn that ending back into a made-up button element below the window. The button is
 * stored nowhere: its node is the window's node with one extra bit, so each accessibility call
 * tests that bit before it passes an element on to the desktop. Application opens are noted,
 * handed to the desktop, and followed by a window of the requested profile once the desktop
 * reports a running app.
 */
#include "Recovery/SimulatedBrowser.h"

#include "Platform/Accessibility/AXNames.h"
#include "TestSupport/TemporaryFolder.h"

#include <nlohmann/json.hpp>

namespace wynfold::testing {
namespace {

using platform::AXElement;
using platform::AXError;
using platform::AXResult;
using platform::AXValue;

// The profile button of a window is an element of its own, named by the window's node with this
// bit set; the simulated desktop never hands out such nodes.
constexpr std::uint64_t profileButtonBit = std::uint64_t{1} << 62;

const std::string profileSwitch = "--profile-directory=";

// An answer that carries an error and no value.
template <class T> AXResult<T> refusal(AXError error) {
    return AXResult<T>{error, std::nullopt};
}

} // namespace

SimulatedBrowser::SimulatedBrowser(platform::simulated::SimulatedWorld& world,
                                   const std::filesystem::path& folder,
                                   std::vector<BrowserProfile> profiles)
    : world_(world)
    , desktop_(world.desktop)
    , profiles_(std::move(profiles)) {
    // Starts as an object rather than the default null, so a browser without profiles still writes
    // an empty "info_cache" object.
    nlohmann::json cache = nlohmann::json::object();
    for (const auto& profile : profiles_) {
        cache[profile.directory] = {{"name", profile.name}};
        std::filesystem::create_directories(folder / profile.directory);
    }
    writeFile(folder / "Local State", nlohmann::json{{"profile", {{"info_cache", cache}}}}.dump());
    world.closedApp(std::string(bundleID), "Google Chrome",
                    [&](platform::simulated::SimulatedApp& app) {
                        app.dataFolder = folder.string();
                        app.executable = "chrome";
                        // Its accessibility tree holds every window, on any Desktop.
                        app.listsOffDesktopWindows = true;
                    });
}

std::uint32_t SimulatedBrowser::openWindow(const std::string& profileName, Rect frame,
                                           int desktop) {
    // The title is the only place the window's profile is kept: "Work" gives "New Tab - Work",
    // while an empty name gives "New Tab", in which profileShownBy finds no separator.
    return world_.window(std::string(bundleID),
                         {.title = profileName.empty() ? "New Tab" : "New Tab - " + profileName,
                          .frame = frame,
                          .desktop = desktop});
}

// Tells by the owning process first and then by the role, since other elements of the browser's
// process share its pid.
bool SimulatedBrowser::isBrowserWindow(const AXElement& element) {
    const auto app = desktop_.workspace().runningApplication(element.pid());
    if (!app || app->bundleID != std::string(bundleID))
        return false;
    const auto role = platform::as<std::string>(
        desktop_.accessibility().copyAttributeValue(element, platform::ax::role).value);
    return role == "AXWindow";
}

std::optional<std::string> SimulatedBrowser::profileShownBy(const AXElement& window) {
    if (!isBrowserWindow(window))
        return std::nullopt;
    const auto title = platform::as<std::string>(
        desktop_.accessibility().copyAttributeValue(window, platform::ax::title).value);
    if (!title)
        return std::nullopt;
    // The last separator counts, because the page's own title may hold one too: "Draft - Notes -
    // Home" gives "Home".
    const auto separator = title->rfind(" - ");
    if (separator == std::string::npos)
        return std::nullopt;
    // Skips the three characters of the separator: in "New Tab - Work" it is found at 7, so the
    // name starts at 10.
    return title->substr(separator + 3);
}

AXResult<AXValue> SimulatedBrowser::copyAttributeValue(const AXElement& element,
                                                       std::string_view attribute) {
    if (element.node() & profileButtonBit) {
        // Clearing the bit gives back the window's node. The name is read from the window's
        // current title on each call, so a button held by a caller becomes an invalid element once
        // its window no longer shows a profile.
        const AXElement window(element.node() & ~profileButtonBit, element.pid());
        const auto name = profileShownBy(window);
        if (!name)
            return refusal<AXValue>(AXError::invalidUIElement);
        if (attribute == platform::ax::role)
            return {AXError::success, AXValue(std::string("AXButton"))};
        if (attribute == platform::ax::identifier)
            return {AXError::success, AXValue(std::string("AvatarToolbarButton"))};
        if (attribute == platform::ax::title)
            return {AXError::success, AXValue(*name)};
        if (attribute == platform::ax::children)
            return {AXError::success, AXValue(platform::AXElementList{})};
        return refusal<AXValue>(AXError::attributeUnsupported);
    }
    // Has to come before the button is offered below, or a window with a profile in its title
    // would still reveal it. Only the children are refused; role and title stay readable.
    if (attribute == platform::ax::children && !exposesControls && isBrowserWindow(element))
        return refusal<AXValue>(AXError::notImplemented);
    // The button replaces the window's children from the desktop. A window that shows no profile
    // falls through and keeps them.
    if (attribute == platform::ax::children && profileShownBy(element))
        return {AXError::success, AXValue(platform::AXElementList{AXElement(
                                      element.node() | profileButtonBit, element.pid())})};
    return desktop_.accessibility().copyAttributeValue(element, attribute);
}

AXResult<bool> SimulatedBrowser::isAttributeSettable(const AXElement& element,
                                                     std::string_view attribute) {
    // The desktop knows no node with this bit, so the button is answered for here, as in the
    // methods below.
    if (element.node() & profileButtonBit)
        return {AXError::success, false};
    return desktop_.accessibility().isAttributeSettable(element, attribute);
}

AXError SimulatedBrowser::setAttributeValue(const AXElement& element, std::string_view attribute,
                                            const AXValue& value) {
    if (element.node() & profileButtonBit)
        return AXError::attributeUnsupported;
    return desktop_.accessibility().setAttributeValue(element, attribute, value);
}

AXError SimulatedBrowser::performAction(const AXElement& element, std::string_view action) {
    if (element.node() & profileButtonBit)
        return AXError::actionUnsupported;
    return desktop_.accessibility().performAction(element, action);
}

AXResult<platform::AXNames> SimulatedBrowser::copyActionNames(const AXElement& element) {
    if (element.node() & profileButtonBit)
        return {AXError::success, platform::AXNames{}};
    return desktop_.accessibility().copyActionNames(element);
}

void SimulatedBrowser::openApplication(const std::string& location,
                                       const platform::OpenConfiguration& configuration,
                                       OpenCompletion completion) {
    // Another app's open, or that of a location without a bundle identifier, goes on unchanged and
    // is not noted.
    if (desktop_.workspace().bundleIdentifier(location) != std::string(bundleID)) {
        desktop_.workspace().openApplication(location, configuration, std::move(completion));
        return;
    }
    // Noted before the desktop answers, so an open that fails is listed as well.
    opens_.push_back({configuration.arguments, world_.clock.now()});
    // Stays empty without the switch, and then no window is added below. If the switch is given
    // more than once, the last one counts.
    std::string directory;
    for (const auto& argument : configuration.arguments)
        if (argument.starts_with(profileSwitch))
            directory = argument.substr(profileSwitch.size());
    // The running browser takes the request; only a closed one starts.
    auto handOver = configuration;
    handOver.createsNewApplicationInstance = false;
    desktop_.workspace().openApplication(
        location, handOver,
        [this, directory, completion = std::move(completion)](
            std::optional<platform::RunningApplication> app, std::optional<std::string> error) {
            // Runs before the caller's completion, so with no window delay the window is already
            // there when the caller hears of the open.
            if (app && !directory.empty())
                showRequestedWindow(directory);
            // The completion may be empty, and calling an empty function would throw.
            if (completion)
                completion(std::move(app), std::move(error));
        });
}

void SimulatedBrowser::showRequestedWindow(const std::string& directory) {
    if (std::ranges::find(profilesWithoutWindow, directory) != profilesWithoutWindow.end())
        return;
    const auto profile = std::ranges::find(profiles_, directory, &BrowserProfile::directory);
    // A directory that is not among the profiles also gets an empty name, and so a window that
    // shows no profile.
    const std::string name =
        profile == profiles_.end() || !requestedWindowsNameProfile ? "" : profile->name;
    if (windowDelay == platform::Duration{0}) {
        openWindow(name);
        return;
    }
    // The name is settled at the time of the request, so changing requestedWindowsNameProfile
    // during the delay does not affect this window. The callback uses this object, which must
    // still exist when the clock gets there.
    world_.clock.schedule(world_.clock.now() + windowDelay, [this, name] {
        // The browser may have quit during the delay, and then no window is opened.
        if (desktop_.app(std::string(bundleID))->pid)
            openWindow(name);
    });
}

} // namespace wynfold::testing
