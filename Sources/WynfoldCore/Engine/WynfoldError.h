// The one error type of the engine, the restore pipeline, app recovery and the app model. Each
// case carries, or is, a complete sentence for the user.
#pragma once

#include <stdexcept>
#include <string>

namespace wynfold {

class WynfoldError : public std::exception {
public:
    enum class Kind {
        message,               // a failure whose text goes to the user unchanged
        windowNotReady,        // the window or the system is not ready yet; a later try may work
        accessibilityNotReady, // an Accessibility request could not be completed yet
        staleAccessibilityReference, // the held element is dead; drop it, then try again
        fixedSize,                   // the window does not allow size changes
        orderedOut,                  // the app runs but has closed or hidden the window
        windowGone,                  // the window closed or was replaced while its app was opening
    };

    static WynfoldError message(std::string text) { return {Kind::message, std::move(text)}; }
    static WynfoldError windowNotReady(std::string text) {
        return {Kind::windowNotReady, std::move(text)};
    }
    static WynfoldError accessibilityNotReady(std::string text) {
        return {Kind::accessibilityNotReady, std::move(text)};
    }
    static WynfoldError staleAccessibilityReference(std::string text) {
        return {Kind::staleAccessibilityReference, std::move(text)};
    }
    static WynfoldError fixedSize(std::string text) { return {Kind::fixedSize, std::move(text)}; }
    static WynfoldError orderedOut(std::string text) { return {Kind::orderedOut, std::move(text)}; }
    static WynfoldError windowGone();

    Kind kind() const { return kind_; }
    // The sentence shown to the user.
    const std::string& description() const { return text_; }
    const char* what() const noexcept override { return text_.c_str(); }

    // True for the kinds on which a later attempt at the same window may succeed.
    bool canRetryWindow() const;
    // True when the held Accessibility element must be dropped before trying again.
    bool invalidatesAccessibilityReference() const {
        return kind_ == Kind::staleAccessibilityReference;
    }

    bool operator==(const WynfoldError& other) const {
        return kind_ == other.kind_ && text_ == other.text_;
    }

private:
    WynfoldError(Kind kind, std::string text)
        : kind_(kind)
        , text_(std::move(text)) {}

    Kind kind_;
    std::string text_;
};

} // namespace wynfold
