/*
 * Maps each feedback topic to its fixed label and mail subject.
 */
#include "WynfoldCore/Feedback/FeedbackKind.h"

namespace wynfold {

std::string_view rawValue(FeedbackKind kind) {
    switch (kind) {
    case FeedbackKind::problem:
        return "Report a bug";
    case FeedbackKind::idea:
        return "Suggest a feature";
    case FeedbackKind::question:
        return "Ask a question";
    }
    // Reached only by a value outside the enumeration; without a default case, compilers can warn
    // when a new topic is not handled.
    return {};
}

std::string_view subject(FeedbackKind kind) {
    switch (kind) {
    case FeedbackKind::problem:
        return "Wynfold bug report";
    case FeedbackKind::idea:
        return "Wynfold feature suggestion";
    case FeedbackKind::question:
        return "Wynfold question";
    }
    return {};
}

} // namespace wynfold
