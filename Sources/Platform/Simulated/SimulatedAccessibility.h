// The simulated desktop's Accessibility: app, window and workspace-overview elements, answered from
// the desktop's apps and windows after each app's response time.
#pragma once

#include "Platform/Accessibility/Accessibility.h"
#include "Platform/Simulated/SimulatedElementTarget.h"

#include <cstdint>
#include <string_view>

namespace wynfold::platform::simulated {

class SimulatedDesktop;
struct SimulatedApp;
struct SimulatedWindow;

class SimulatedAccessibility final : public Accessibility {
public:
    explicit SimulatedAccessibility(SimulatedDesktop& desktop)
        : desktop_(desktop) {}

    bool isProcessTrusted() override;
    bool requestTrust(TrustPrompt prompt) override;
    AXElement applicationElement(std::int32_t pid) override;
    AXResult<AXValue> copyAttributeValue(const AXElement& element,
                                         std::string_view attribute) override;
    AXResult<bool> isAttributeSettable(const AXElement& element,
                                       std::string_view attribute) override;
    AXError setAttributeValue(const AXElement& element, std::string_view attribute,
                              const AXValue& value) override;
    AXError performAction(const AXElement& element, std::string_view action) override;
    AXResult<AXNames> copyActionNames(const AXElement& element) override;

private:
    // Waits for the app as the platform does: the app's response time, up to the element's
    // messaging timeout, after which the call gives up.
    AXError waitForApp(const AXElement& element, std::int32_t pid);
    // Checks trust, the element and the app's answer before an attribute call.
    AXError admit(const AXElement& element, const ElementTarget*& resolved);

    AXResult<AXValue> applicationAttribute(const SimulatedApp& app, std::string_view attribute);
    AXResult<AXValue> windowAttribute(const SimulatedWindow& window, std::string_view attribute);
    AXError setWindowAttribute(SimulatedWindow& window, std::string_view attribute,
                               const AXValue& value);

    SimulatedDesktop& desktop_;
};

} // namespace wynfold::platform::simulated
