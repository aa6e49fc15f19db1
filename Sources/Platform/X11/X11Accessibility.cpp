// The backend's Accessibility: app elements by process, window elements by XID with EWMH and
// ICCCM properties as their attributes, the controls inside windows from the accessibility bus
// (ATSPITree), and the window manager's stand-in app with the workspace overview under it.
#include "Platform/X11/X11Accessibility.h"

#include "Platform/Accessibility/AXNames.h"
#include "Platform/Workspace/WindowManagerApp.h"
#include "Platform/X11/X11ElementNodes.h"

#include <cmath>

namespace wynfold::platform::x11 {
namespace {

constexpr const char* applicationRole = "AXApplication";
constexpr const char* floatingWindowSubrole = "AXFloatingWindow";
constexpr const char* unknownSubrole = "AXUnknown";

template <class T> AXResult<T> answer(T value) {
    return AXResult<T>{AXError::success, std::move(value)};
}

// The value stays absent, so an error never carries a result along with it.
template <class T> AXResult<T> refusal(AXError error) {
    return AXResult<T>{error, std::nullopt};
}

// What _NET_WM_WINDOW_TYPE makes of a window: normal windows are standard windows, dialogs are
// dialogs, panels float, and the rest is nothing the system restores.
const char* subrole(X11WindowType type) {
    // There is no default case, so a compiler that checks enumerations can point out a type added
    // later; the return after the switch covers a value that matches no case.
    switch (type) {
    case X11WindowType::normal:
        return ax::standardWindowSubrole;
    case X11WindowType::dialog:
        return ax::dialogSubrole;
    case X11WindowType::utility:
    case X11WindowType::toolbar:
    case X11WindowType::menu:
        return floatingWindowSubrole;
    case X11WindowType::splash:
    case X11WindowType::dock:
    case X11WindowType::desktop:
    case X11WindowType::other:
        return unknownSubrole;
    }
    return unknownSubrole;
}

// Keeps docks and desktops out of the app's window list only. Splash windows and those of type
// `other` stay listed, with the unknown subrole.
bool isListedByApp(const X11ClientWindow& window) {
    return window.type != X11WindowType::dock && window.type != X11WindowType::desktop;
}

// Seconds a call on the element may wait for its app.
double timeoutOf(const AXElement& element) {
    return element.messagingTimeout().value_or(ATSPITree::defaultTimeout);
}

// Infinity would pass the comparison with 0, so the finite test is what stops it. A size of 0 by
// 300 is refused as well: both sides must be above 0.
bool isUsableSize(const Size& size) {
    return std::isfinite(size.width) && std::isfinite(size.height) && size.width > 0 &&
           size.height > 0;
}

} // namespace

X11Accessibility::X11Accessibility(X11DesktopCore& core, X11RunningApps& apps,
                                   std::string sessionBus)
    : core_(core)
    , apps_(apps)
    , atspi_(std::move(sessionBus)) {
    // Apps decide whether to expose their trees when they start: the earlier the better.
    atspi_.enableAccessibility();
}

// MARK: trust and elements

bool X11Accessibility::isProcessTrusted() {
    // The window manager is taken from the current state at each call, so the answer can change
    // while the program runs. The methods below therefore ask again each time.
    return windowAccess_.isGranted(core_.connection(), core_.currentState()->windowManager);
}

bool X11Accessibility::requestTrust(TrustPrompt) {
    // There is no permission to ask for: access is there while a window manager answers.
    return isProcessTrusted();
}

// Nothing checks here that the process exists. A pid without a running app shows only when the
// element is used, as `invalidUIElement`.
AXElement X11Accessibility::applicationElement(std::int32_t pid) {
    return AXElement(makeNode(X11NodeKind::application, static_cast<std::uint32_t>(pid)), pid);
}

// MARK: reading attributes

AXResult<AXValue> X11Accessibility::copyAttributeValue(const AXElement& element,
                                                       std::string_view attribute) {
    // This test comes before the element is looked at, so without access even an element whose
    // window is gone answers `apiDisabled`, not `invalidUIElement`.
    if (!isProcessTrusted())
        return refusal<AXValue>(AXError::apiDisabled);
    switch (nodeKind(element.node())) {
    case X11NodeKind::application:
        return applicationAttribute(element.pid(), attribute);
    case X11NodeKind::window:
        // The element is resolved to its window anew at each call, so one kept after its window
        // closed is refused here.
        if (const auto window = core_.windowOf(element))
            return windowAttribute(*window, attribute, timeoutOf(element));
        return refusal<AXValue>(AXError::invalidUIElement);
    case X11NodeKind::atspi:
        return atspi_.attribute(nodeValue(element.node()), element.pid(), attribute,
                                timeoutOf(element));
    case X11NodeKind::missionControl: {
        const auto part = core_.missionControl().part(element.node());
        // One snapshot serves both the existence test and the reading, so the two cannot disagree.
        // Recognizing the node is not enough: its part may be absent from the current state.
        const auto current = core_.snapshot();
        if (!part || !missionControlPartExists(*part, *current))
            return refusal<AXValue>(AXError::invalidUIElement);
        return missionControlAttribute(*part, *current, attribute);
    }
    }
    return refusal<AXValue>(AXError::invalidUIElement);
}

AXResult<AXValue> X11Accessibility::applicationAttribute(std::int32_t pid,
                                                         std::string_view attribute) {
    // The app and its windows come from the same snapshot, so the list below fits the app that was
    // found.
    const auto current = core_.snapshot();
    const auto app = apps_.app(pid, current);
    // An app may still be known after it ended. Refusing even its role matters beyond reading: the
    // writing methods read the role to learn whether an element is still there.
    if (!app || app->isTerminated)
        return refusal<AXValue>(AXError::invalidUIElement);
    if (attribute == ax::role)
        return answer<AXValue>(std::string(applicationRole));
    if (attribute == ax::title)
        return answer<AXValue>(app->localizedName.value_or(""));
    // An app with no listed windows gets an empty list and success, not an error.
    if (attribute == ax::windows) {
        AXElementList listed;
        for (const auto* window : current->windowsOf(pid))
            if (isListedByApp(*window))
                listed.push_back(core_.windowElement(*window));
        return answer<AXValue>(listed);
    }
    if (attribute == ax::children) {
        AXElementList children;
        if (app->bundleID == platform::dockBundleID && core_.missionControl().isShowing())
            children.push_back(missionControlElement({MissionControlPart::Kind::root}));
        return answer<AXValue>(children);
    }
    return refusal<AXValue>(AXError::attributeUnsupported);
}

AXResult<AXValue> X11Accessibility::windowAttribute(const X11ClientWindow& window,
                                                    std::string_view attribute, double timeout) {
    if (attribute == ax::role)
        return answer<AXValue>(std::string(ax::windowRole));
    if (attribute == ax::subrole)
        return answer<AXValue>(std::string(subrole(window.type)));
    if (attribute == ax::title)
        return answer<AXValue>(window.title);
    // `noValue` says that the attribute is known but this window has none; a name not handled in
    // this method gets `attributeUnsupported` instead.
    if (attribute == ax::identifier)
        return window.role ? answer<AXValue>(*window.role) : refusal<AXValue>(AXError::noValue);
    if (attribute == ax::document)
        return refusal<AXValue>(AXError::noValue); // X has no property for a window's document
    if (attribute == ax::minimized)
        return answer<AXValue>(window.isHidden);
    if (attribute == ax::position)
        return answer<AXValue>(window.frame.origin);
    if (attribute == ax::size)
        return answer<AXValue>(window.frame.size);
    // The one window attribute that uses the timeout, since the others come from the window record
    // already at hand. A window without a pid, or with one no app is known for, is still looked
    // up, without a launch date.
    if (attribute == ax::children) {
        const auto owner = window.pid ? apps_.app(*window.pid, core_.snapshot()) : std::nullopt;
        return atspi_.windowChildren(window, owner ? owner->launchDate : std::nullopt, timeout);
    }
    return refusal<AXValue>(AXError::attributeUnsupported);
}

// MARK: writing attributes and actions

AXResult<bool> X11Accessibility::isAttributeSettable(const AXElement& element,
                                                     std::string_view attribute) {
    if (!isProcessTrusted())
        return refusal<bool>(AXError::apiDisabled);
    // Nothing but a window has settable attributes here. Reading the role first lets an element
    // that is gone report its own error instead of a plain "not settable".
    if (nodeKind(element.node()) != X11NodeKind::window) {
        const auto result = copyAttributeValue(element, ax::role);
        return result.ok() ? answer(false) : refusal<bool>(result.error);
    }
    const auto window = core_.windowOf(element);
    if (!window)
        return refusal<bool>(AXError::invalidUIElement);
    // The window manager keeps a fullscreen window where it is.
    if (attribute == ax::position)
        return answer(!window->isFullscreen);
    if (attribute == ax::size)
        return answer(!window->isFullscreen && !window->hasFixedSize);
    // Any other name, known or not, answers false with success: asking about the title is no
    // error.
    return answer(attribute == ax::minimized);
}

AXError X11Accessibility::setAttributeValue(const AXElement& element, std::string_view attribute,
                                            const AXValue& value) {
    if (!isProcessTrusted())
        return AXError::apiDisabled;
    // The same role reading as in `isAttributeSettable`: an element that still answers gets
    // `attributeUnsupported`, one that is gone its own error.
    if (nodeKind(element.node()) != X11NodeKind::window) {
        const auto result = copyAttributeValue(element, ax::role);
        return result.ok() ? AXError::attributeUnsupported : result.error;
    }
    const auto window = core_.windowOf(element);
    if (!window)
        return AXError::invalidUIElement;
    return setWindowAttribute(*window, attribute, value);
}

AXError X11Accessibility::setWindowAttribute(const X11ClientWindow& window,
                                             std::string_view attribute, const AXValue& value) {
    if (attribute == ax::position) {
        // `get_if` gives null when the value holds another type, so a wrong type and a non-finite
        // coordinate end in the same error. Negative coordinates pass: (-200, 40) is a valid
        // position.
        const auto* point = std::get_if<Point>(&value);
        if (!point || !std::isfinite(point->x) || !std::isfinite(point->y))
            return AXError::illegalArgument;
        core_.writer().moveFrame(window, *point);
        // Success means that the request was handed to the writer. Nothing is read back, so the
        // window's frame may differ from what was asked.
        return AXError::success;
    }
    if (attribute == ax::size) {
        const auto* size = std::get_if<Size>(&value);
        // The value is judged before the window, so a bad size for a fixed-size window gives
        // `illegalArgument`, not `attributeUnsupported`.
        if (!size || !isUsableSize(*size))
            return AXError::illegalArgument;
        // The counterpart of the size rule in `isAttributeSettable`; change both together, or a
        // size reported as settable could be refused here.
        if (window.hasFixedSize || window.isFullscreen)
            return AXError::attributeUnsupported;
        core_.writer().resizeFrame(window, *size);
        return AXError::success;
    }
    if (attribute == ax::minimized) {
        const auto* minimized = std::get_if<bool>(&value);
        if (!minimized)
            return AXError::illegalArgument;
        // The current state is not compared first: minimizing a window that is already hidden
        // calls the writer again.
        if (*minimized)
            core_.writer().minimize(window);
        else
            core_.writer().unminimize(window);
        return AXError::success;
    }
    return AXError::attributeUnsupported;
}

AXError X11Accessibility::performAction(const AXElement& element, std::string_view action) {
    if (!isProcessTrusted())
        return AXError::apiDisabled;
    switch (nodeKind(element.node())) {
    case X11NodeKind::window: {
        const auto window = core_.windowOf(element);
        // The window is looked up before the action's name is judged, so a closed window gives
        // `invalidUIElement` even for an action no window has.
        if (!window)
            return AXError::invalidUIElement;
        if (action != ax::raise)
            return AXError::actionUnsupported;
        core_.writer().raise(*window);
        return AXError::success;
    }
    case X11NodeKind::missionControl: {
        const auto part = core_.missionControl().part(element.node());
        // The part is tested against a fresh snapshot, as in reading: a button may have been
        // handed out before its space went away.
        if (!part || !missionControlPartExists(*part, *core_.snapshot()))
            return AXError::invalidUIElement;
        return performMissionControlAction(*part, action);
    }
    case X11NodeKind::application:
    case X11NodeKind::atspi: {
        // No action is performed on apps or on controls from the accessibility bus. The role
        // reading only chooses between "unsupported" and the error of an element that is gone.
        const auto result = copyAttributeValue(element, ax::role);
        return result.ok() ? AXError::actionUnsupported : result.error;
    }
    }
    return AXError::invalidUIElement;
}

AXResult<AXNames> X11Accessibility::copyActionNames(const AXElement& element) {
    // This one reading covers both the access test and the element's existence, so an empty list
    // below means an element without actions, never a missing one.
    const auto role = copyAttributeValue(element, ax::role);
    if (!role.ok())
        return refusal<AXNames>(role.error);
    if (nodeKind(element.node()) == X11NodeKind::window)
        return answer(AXNames{ax::raise});
    const auto part = core_.missionControl().part(element.node());
    // Apps and controls from the bus end here with an empty list, in line with `performAction`,
    // which refuses actions on them.
    if (!part || nodeKind(element.node()) != X11NodeKind::missionControl)
        return answer(AXNames{});
    if (part->kind == MissionControlPart::Kind::addButton)
        return answer(AXNames{ax::press});
    if (part->kind != MissionControlPart::Kind::spaceButton)
        return answer(AXNames{});
    const auto current = core_.snapshot();
    const X11Space* space = current->layout.space(part->spaceID);
    // The last workspace cannot be offered for removal: with a count of 2 a desktop's button lists
    // press and remove, with 1 only press. A space missing from the layout, or one that is not a
    // desktop, also gets press alone.
    const bool removable = space && space->isDesktop() && current->layout.workspaceCount() > 1;
    return answer(removable ? AXNames{ax::press, ax::removeDesktop} : AXNames{ax::press});
}

} // namespace wynfold::platform::x11
