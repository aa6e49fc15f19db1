// The feedback mail being composed: its topic, the user's message and the facts the user may
// attach, and the texts it becomes: the body, a copyable mail and a mail link.
#pragma once

#include "WynfoldCore/Feedback/FeedbackDiagnostics.h"
#include "WynfoldCore/Feedback/FeedbackKind.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace wynfold {

struct FeedbackEmail {
    // The longest mail link handed to a mail app, in UTF-8 bytes, "mailto:" included.
    static constexpr std::size_t linkLimit = 8000;

    FeedbackKind kind = FeedbackKind::question;
    std::string message; // as typed
    bool includeDiagnostics = false;
    std::optional<FeedbackDiagnostics> diagnostics;

    // The trimmed message, or a greeting when it is blank, then the diagnostics when they are
    // included.
    std::string body() const;
    // The whole mail as text to paste: recipient, subject, a blank line and the body. Without a
    // support address the recipient line is left out.
    std::string copyText(std::string_view supportAddress) const;
    // "mailto:" with the address and the percent-encoded subject and body; none without an
    // address or when the link would be longer than `linkLimit` bytes.
    std::optional<std::string> mailtoLink(std::string_view supportAddress) const;

    bool operator==(const FeedbackEmail&) const = default;
};

} // namespace wynfold
