// Reading and driving other apps' user interface: attributes, settable checks, writes, actions,
// messaging timeouts and the trust check. Every call answers with the platform's result code.
#pragma once

#include "Platform/Accessibility/AXError.h"
#include "Platform/Accessibility/AXValue.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace wynfold::platform {

// Whether a trust request shows the system's own prompt to a user who has not granted it.
enum class TrustPrompt { shown, none };

// A result code and, on success, the value.
template <class T> struct AXResult {
    AXError error = AXError::failure;
    std::optional<T> value;

    bool ok() const { return error == AXError::success && value.has_value(); }
};

class Accessibility {
public:
    virtual ~Accessibility() = default;

    // Whether this process may use Accessibility.
    virtual bool isProcessTrusted() = 0;
    // Whether this process is trusted, asking the user (with the system's own prompt when
    // `prompt` shows it) when it is not.
    virtual bool requestTrust(TrustPrompt prompt) = 0;

    // The element of an app's process; it exists even when the process does not.
    virtual AXElement applicationElement(std::int32_t pid) = 0;

    virtual AXResult<AXValue> copyAttributeValue(const AXElement& element,
                                                 std::string_view attribute) = 0;
    virtual AXResult<bool> isAttributeSettable(const AXElement& element,
                                               std::string_view attribute) = 0;
    virtual AXError setAttributeValue(const AXElement& element, std::string_view attribute,
                                      const AXValue& value) = 0;
    virtual AXError performAction(const AXElement& element, std::string_view action) = 0;
    virtual AXResult<AXNames> copyActionNames(const AXElement& element) = 0;

    // How long calls on `element` wait for its app before they give up with cannotComplete.
    virtual AXError setMessagingTimeout(const AXElement& element, double seconds) {
        element.setMessagingTimeout(seconds);
        return AXError::success;
    }
};

} // namespace wynfold::platform
