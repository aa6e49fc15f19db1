// The topics a feedback mail can have, in the order of the form's topic picker.
#pragma once

#include <array>
#include <string_view>

namespace wynfold {

enum class FeedbackKind { problem, idea, question };

inline constexpr std::array<FeedbackKind, 3> allFeedbackKinds{
    FeedbackKind::problem, FeedbackKind::idea, FeedbackKind::question};

// The topic's label, which is also its identifier: "Report a bug", "Suggest a feature",
// "Ask a question".
std::string_view rawValue(FeedbackKind kind);
// The mail's subject line, e.g. "Wynfold bug report".
std::string_view subject(FeedbackKind kind);

} // namespace wynfold
