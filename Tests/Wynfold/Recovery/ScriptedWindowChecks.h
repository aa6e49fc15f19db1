// A backend in front of another that notes the standard-window checks of the windows a test
// names, and makes those of the first one end as the test scripts them: the app answers a check
// with a stale reference, with a failure of its own, or with something that is not a window. A
// check reads the window element's "AXIdentifier" right after its "AXSubrole" (a reading of the
// window list reads "AXTitle" in between), and that read is where the scripted outcome comes in.
// Everything else goes to the backend behind it.
#pragma once

#include "Platform/Accessibility/AXNames.h"
#include "Platform/PlatformBackend.h"
#include "Platform/Simulated/SimulatedDesktop.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace wynfold::testing {

class ScriptedWindowChecks final : public platform::PlatformBackend,
                                   public platform::Accessibility {
public:
    // Throws the check's failure, or returns for a check that succeeds.
    using Outcome = std::function<void()>;

    ScriptedWindowChecks(platform::PlatformBackend& inner,
                         platform::simulated::SimulatedDesktop& desktop)
        : inner_(inner)
        , desktop_(desktop) {}

    struct Check {
        std::uint32_t window = 0;
        platform::Instant at; // when the check read the window's element
    };

    std::vector<std::uint32_t> windows; // whose checks are noted; the first one's are scripted
    std::deque<Outcome> outcomes;       // one per check of the first, in order; then successes
    std::vector<Check> checks;

    // MARK: PlatformBackend
    platform::Accessibility& accessibility() override { return *this; }
    platform::WindowList& windowList() override { return inner_.windowList(); }
    platform::Screens& screens() override { return inner_.screens(); }
    platform::Workspace& workspace() override { return inner_.workspace(); }
    platform::WindowServer& windowServer() override { return inner_.windowServer(); }
    platform::MonotonicClock& clock() override { return inner_.clock(); }

    // MARK: Accessibility
    bool isProcessTrusted() override { return ax().isProcessTrusted(); }
    bool requestTrust(platform::TrustPrompt prompt) override { return ax().requestTrust(prompt); }
    platform::AXElement applicationElement(std::int32_t pid) override {
        return ax().applicationElement(pid);
    }
    platform::AXResult<platform::AXValue> copyAttributeValue(const platform::AXElement& element,
                                                             std::string_view attribute) override {
        const auto watched = std::ranges::find_if(windows, [&](std::uint32_t number) {
            const auto* window = desktop_.window(number);
            return window && window->elementNode == element.node();
        });
        if (watched != windows.end()) {
            const bool isCheck = attribute == platform::ax::identifier &&
                                 lastRead_[element.node()] == platform::ax::subrole;
            lastRead_[element.node()] = std::string(attribute);
            if (isCheck) {
                checks.push_back({*watched, clock().now()});
                if (watched == windows.begin() && !outcomes.empty()) {
                    const auto outcome = std::move(outcomes.front());
                    outcomes.pop_front();
                    outcome();
                }
            }
        }
        return ax().copyAttributeValue(element, attribute);
    }
    platform::AXResult<bool> isAttributeSettable(const platform::AXElement& element,
                                                 std::string_view attribute) override {
        return ax().isAttributeSettable(element, attribute);
    }
    platform::AXError setAttributeValue(const platform::AXElement& element,
                                        std::string_view attribute,
                                        const platform::AXValue& value) override {
        return ax().setAttributeValue(element, attribute, value);
    }
    platform::AXError performAction(const platform::AXElement& element,
                                    std::string_view action) override {
        return ax().performAction(element, action);
    }
    platform::AXResult<platform::AXNames>
    copyActionNames(const platform::AXElement& element) override {
        return ax().copyActionNames(element);
    }
    platform::AXError setMessagingTimeout(const platform::AXElement& element,
                                          double seconds) override {
        return ax().setMessagingTimeout(element, seconds);
    }

private:
    platform::Accessibility& ax() { return inner_.accessibility(); }

    platform::PlatformBackend& inner_;
    platform::simulated::SimulatedDesktop& desktop_;
    std::map<std::uint64_t, std::string> lastRead_; // by element node
};

} // namespace wynfold::testing
