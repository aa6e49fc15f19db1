// The feedback mail being composed: its topic, the user's message and the facts the user may
// attach.
#pragma once

#include <optional>
#include <string>

namespace wynfold {

enum class FeedbackKind { problem, idea, question };

// The facts about the app, the system and the last restore that a feedback mail may carry.
struct FeedbackDiagnostics {
    std::string text; // one fact per line

    bool operator==(const FeedbackDiagnostics&) const = default;
};

struct FeedbackEmail {
    FeedbackKind kind = FeedbackKind::question;
    std::string message; // as typed
    bool includeDiagnostics = false;
    std::optional<FeedbackDiagnostics> diagnostics;

    bool operator==(const FeedbackEmail&) const = default;
};

} // namespace wynfold
