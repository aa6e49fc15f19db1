/*
 * Answers Accessibility calls from the simulated desktop's own records. A call on an element first
 * goes through admit, which checks trust, resolves the handle to a target and spends the app's
 * response time on the desktop's clock. The kind of target then decides who answers: the app, the
 * window or the workspace overview. Writes to a window's position and size may be put off, so they
 * carry the window's number rather than a reference to it.
 */
#include "Platform/Simulated/SimulatedAccessibility.h"

#include "Platform/Accessibility/AXNames.h"
#include "Platform/Simulated/SimulatedDesktop.h"
#include "Platform/Workspace/WindowManagerApp.h"

#include <algorithm>

namespace wynfold::platform::simulated {
namespace {

// The platform's default messaging timeout when an element has none of its own.
constexpr double defaultMessagingTimeout = 6.0;

// T follows the argument, so answer(false) is an AXResult<bool>. An attribute read names AXValue
// instead, which wraps the text, point or list in the variant.
template <class T> AXResult<T> answer(T value) {
    return AXResult<T>{AXError::success, std::move(value)};
}

// The error alone does not tell T, so each caller names it. The value stays absent, which keeps
// ok() false.
template <class T> AXResult<T> refusal(AXError error) {
    return AXResult<T>{error, std::nullopt};
}

} // namespace

bool SimulatedAccessibility::isProcessTrusted() {
    return desktop_.trusted_;
}

// Counts a prompt only when one would appear: it was asked for and trust is missing. Asking grants
// nothing here; the answer is the trust as it stands.
bool SimulatedAccessibility::requestTrust(TrustPrompt prompt) {
    if (prompt == TrustPrompt::shown && !desktop_.trusted_)
        ++desktop_.trustPrompts_;
    return desktop_.trusted_;
}

AXElement SimulatedAccessibility::applicationElement(std::int32_t pid) {
    auto& nodes = desktop_.applicationNodes_;
    auto found = nodes.find(pid);
    // One node per pid is made on first use and then reused, so handles from repeated calls
    // compare equal. A pid without a process gets a node too; calls on it fail later, in
    // waitForApp.
    if (found == nodes.end())
        found = nodes.emplace(pid, desktop_.newNode({ElementTarget::Kind::application, pid, 0, {}}))
                    .first;
    // Each call builds a new handle with its own state, so a messaging timeout set on an earlier
    // handle to the same app does not carry over.
    return AXElement(found->second, pid);
}

AXError SimulatedAccessibility::waitForApp(const AXElement& element, std::int32_t pid) {
    const SimulatedApp* owner = desktop_.appWithPID(pid);
    if (!owner)
        return AXError::invalidUIElement;
    const Duration limit = seconds(element.messagingTimeout().value_or(defaultMessagingTimeout));
    // With the default limit of 6 seconds, an app that needs 8 costs the caller 6 and gives
    // cannotComplete, while one that needs 2 costs 2 and succeeds. A delay equal to the limit
    // still succeeds.
    if (owner->responseDelay > limit) {
        desktop_.clock_.spend(limit);
        return AXError::cannotComplete;
    }
    desktop_.clock_.spend(owner->responseDelay);
    return AXError::success;
}

// Trust comes first, so an untrusted process gets apiDisabled even for a stale element, and no
// refusal before waitForApp costs any time. When this returns success, `resolved` has been set;
// after a refusal callers must not use it, as it may still be null.
AXError SimulatedAccessibility::admit(const AXElement& element, const ElementTarget*& resolved) {
    if (!desktop_.trusted_)
        return AXError::apiDisabled;
    resolved = desktop_.target(element);
    if (!resolved)
        return AXError::invalidUIElement;
    // An overview element can outlast the part it names, so a known node is not enough: the part
    // must exist now.
    if (resolved->kind == ElementTarget::Kind::missionControl &&
        !desktop_.missionControl_.partExists(resolved->part))
        return AXError::invalidUIElement;
    if (resolved->kind == ElementTarget::Kind::window && !desktop_.window(resolved->window))
        return AXError::invalidUIElement;
    return waitForApp(element, resolved->pid);
}

AXResult<AXValue> SimulatedAccessibility::copyAttributeValue(const AXElement& element,
                                                             std::string_view attribute) {
    const ElementTarget* resolved = nullptr;
    if (const auto admitted = admit(element, resolved); admitted != AXError::success)
        return refusal<AXValue>(admitted);
    switch (resolved->kind) {
    case ElementTarget::Kind::application:
        return applicationAttribute(*desktop_.appWithPID(resolved->pid), attribute);
    case ElementTarget::Kind::window:
        return windowAttribute(*desktop_.window(resolved->window), attribute);
    case ElementTarget::Kind::missionControl:
        return desktop_.missionControl_.attribute(resolved->part, attribute);
    }
    // Each case above returns, so this answers only for a kind the switch does not name.
    return refusal<AXValue>(AXError::failure);
}

AXResult<AXValue> SimulatedAccessibility::applicationAttribute(const SimulatedApp& owner,
                                                               std::string_view attribute) {
    if (attribute == ax::role)
        return answer<AXValue>(std::string("AXApplication"));
    if (attribute == ax::title)
        return answer<AXValue>(owner.name);
    if (attribute == ax::windows) {
        // A scripted error replaces the window list alone; the app's role and title still read
        // normally.
        if (owner.windowListError != AXError::success)
            return refusal<AXValue>(owner.windowListError);
        AXElementList listed;
        // Keeps the order of windows_, where new and raised windows go to the front, so the list
        // runs from front to back.
        for (const auto& candidate : desktop_.windows_)
            if (candidate.pid == owner.pid && desktop_.isListedByApp(candidate))
                listed.emplace_back(candidate.elementNode, candidate.pid);
        return answer<AXValue>(listed);
    }
    if (attribute == ax::children) {
        // The workspace overview hangs below the Dock's app element, and only while it shows.
        // Other apps, and the Dock at other times, succeed with an empty list.
        if (owner.bundleID == platform::dockBundleID && desktop_.missionControl_.isShowing())
            return answer<AXValue>(AXElementList{
                desktop_.missionControl_.element({MissionControlPart::Kind::root, 0, 0})});
        return answer<AXValue>(AXElementList{});
    }
    return refusal<AXValue>(AXError::attributeUnsupported);
}

AXResult<AXValue> SimulatedAccessibility::windowAttribute(const SimulatedWindow& shown,
                                                          std::string_view attribute) {
    // A text the window lacks reads as noValue, which callers can tell from attributeUnsupported,
    // the answer for a name not handled here.
    const auto optionalText = [](const std::optional<std::string>& text) {
        return text ? answer<AXValue>(*text) : refusal<AXValue>(AXError::noValue);
    };
    if (attribute == ax::role)
        return answer<AXValue>(shown.role);
    if (attribute == ax::subrole)
        return optionalText(shown.subrole);
    if (attribute == ax::title)
        return answer<AXValue>(shown.title);
    if (attribute == ax::identifier)
        return optionalText(shown.identifier);
    if (attribute == ax::document)
        return optionalText(shown.document);
    if (attribute == ax::minimized)
        return answer<AXValue>(shown.isMinimized);
    if (attribute == ax::position)
        return answer<AXValue>(shown.frame.origin);
    if (attribute == ax::size)
        return answer<AXValue>(shown.frame.size);
    if (attribute == ax::children) {
        if (const auto* owner = desktop_.appWithPID(shown.pid);
            owner && owner->windowChildrenError != AXError::success)
            return refusal<AXValue>(owner->windowChildrenError);
        return answer<AXValue>(AXElementList{});
    }
    return refusal<AXValue>(AXError::attributeUnsupported);
}

AXResult<bool> SimulatedAccessibility::isAttributeSettable(const AXElement& element,
                                                           std::string_view attribute) {
    const ElementTarget* resolved = nullptr;
    if (const auto admitted = admit(element, resolved); admitted != AXError::success)
        return refusal<bool>(admitted);
    // Asking about an app or overview element succeeds with false, whereas writing to one is
    // refused with attributeUnsupported.
    if (resolved->kind != ElementTarget::Kind::window)
        return answer(false);
    const SimulatedWindow& shown = *desktop_.window(resolved->window);
    if (attribute == ax::position)
        return answer(!shown.isImmovable);
    if (attribute == ax::minimized)
        return answer(true);
    if (attribute == ax::size)
        return answer(!shown.isFixedSize);
    return answer(false);
}

AXError SimulatedAccessibility::setAttributeValue(const AXElement& element,
                                                  std::string_view attribute,
                                                  const AXValue& value) {
    const ElementTarget* resolved = nullptr;
    if (const auto admitted = admit(element, resolved); admitted != AXError::success)
        return admitted;
    if (resolved->kind != ElementTarget::Kind::window)
        return AXError::attributeUnsupported;
    return setWindowAttribute(*desktop_.window(resolved->window), attribute, value);
}

AXError SimulatedAccessibility::setWindowAttribute(SimulatedWindow& changed,
                                                   std::string_view attribute,
                                                   const AXValue& value) {
    // Number and delay are copied because the change may run after this call, when `changed` may
    // have moved in the window list or been closed. The change looks the window up again by number
    // and does nothing if it is gone.
    const auto number = changed.number;
    const auto delay = changed.changeDelay;
    // Without a delay the change is made before the call returns. With one, success means only
    // that the request was accepted, and a read straight afterwards still gives the old frame.
    const auto apply = [&](std::function<void(SimulatedDesktop&)> change) {
        if (delay == Duration{0})
            change(desktop_);
        else
            desktop_.after(delay, std::move(change));
    };
    if (attribute == ax::position) {
        const auto* point = std::get_if<Point>(&value);
        if (!point)
            return AXError::illegalArgument;
        apply([number, origin = *point](SimulatedDesktop& desktop) {
            desktop.applyPosition(number, origin);
        });
        return AXError::success;
    }
    if (attribute == ax::size) {
        const auto* size = std::get_if<Size>(&value);
        if (!size)
            return AXError::illegalArgument;
        // The shape is checked first, so a value that is not a Size gives illegalArgument even on
        // a window of fixed size.
        if (changed.isFixedSize)
            return AXError::attributeUnsupported;
        apply([number, wanted = *size](SimulatedDesktop& desktop) {
            desktop.applySize(number, wanted);
        });
        return AXError::success;
    }
    if (attribute == ax::minimized) {
        const auto* minimized = std::get_if<bool>(&value);
        if (!minimized)
            return AXError::illegalArgument;
        // Takes effect at once, even when changeDelay holds back the window's position and size.
        changed.isMinimized = *minimized;
        return AXError::success;
    }
    return AXError::attributeUnsupported;
}

AXError SimulatedAccessibility::performAction(const AXElement& element, std::string_view action) {
    const ElementTarget* resolved = nullptr;
    if (const auto admitted = admit(element, resolved); admitted != AXError::success)
        return admitted;
    if (resolved->kind == ElementTarget::Kind::missionControl)
        return desktop_.missionControl_.perform(resolved->part, action);
    if (resolved->kind == ElementTarget::Kind::window && action == ax::raise) {
        auto& windows = desktop_.windows_;
        const auto number = resolved->window;
        const auto raised =
            std::find_if(windows.begin(), windows.end(),
                         [number](const SimulatedWindow& w) { return w.number == number; });
        // Moves one window to the front and keeps the order of the rest: raising 3 in 1, 2, 3, 4
        // gives 3, 1, 2, 4. A SimulatedWindow pointer taken before this may name another window
        // afterwards.
        std::rotate(windows.begin(), raised, std::next(raised));
        return AXError::success;
    }
    return AXError::actionUnsupported;
}

AXResult<AXNames> SimulatedAccessibility::copyActionNames(const AXElement& element) {
    const ElementTarget* resolved = nullptr;
    if (const auto admitted = admit(element, resolved); admitted != AXError::success)
        return refusal<AXNames>(admitted);
    if (resolved->kind == ElementTarget::Kind::window)
        return answer(AXNames{ax::raise});
    // An app element has no actions and succeeds with an empty list; overview parts are asked for
    // their own.
    if (resolved->kind != ElementTarget::Kind::missionControl)
        return answer(AXNames{});
    return answer(desktop_.missionControl_.actionNames(resolved->part));
}

} // namespace wynfold::platform::simulated
