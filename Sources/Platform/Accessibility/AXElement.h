// A handle on one Accessibility element: an app, a window, or a control in an app's tree.
// Copies share the element, including its messaging timeout, as references to one platform
// object do; two handles are equal when they name the same element.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

namespace wynfold::platform {

class AXElement {
public:
    // `node` is the backend's own name for the element; `pid` the process that owns it.
    AXElement(std::uint64_t node, std::int32_t pid)
        : state_(std::make_shared<State>(State{node, pid, std::nullopt})) {}

    std::uint64_t node() const { return state_->node; }
    std::int32_t pid() const { return state_->pid; }

    // Seconds that calls on this element wait for the app; absent means the platform default.
    std::optional<double> messagingTimeout() const { return state_->messagingTimeout; }
    void setMessagingTimeout(std::optional<double> seconds) const {
        state_->messagingTimeout = seconds;
    }

    bool operator==(const AXElement& other) const {
        return node() == other.node() && pid() == other.pid();
    }

private:
    struct State {
        std::uint64_t node;
        std::int32_t pid;
        std::optional<double> messagingTimeout;
    };
    std::shared_ptr<State> state_;
};

} // namespace wynfold::platform
