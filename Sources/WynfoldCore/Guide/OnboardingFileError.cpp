/*
 * Builds the text the guide shows when its progress could not be loaded or saved: a fixed sentence
 * for each kind, with the cause added for the two write failures.
 */
#include "WynfoldCore/Guide/OnboardingFileError.h"

namespace wynfold {
namespace {

std::string sentence(OnboardingFileError::Kind kind) {
    switch (kind) {
    case OnboardingFileError::Kind::unreadable:
        return "The setup guide could not resume. You can start it again. Your saved setups are "
               "unchanged.";
    case OnboardingFileError::Kind::unwritable:
        return "Could not save guide progress. Check available disk space and folder access, then "
               "try again.";
    case OnboardingFileError::Kind::refused:
        // The cause says why; neither the disk nor another try is at fault.
        return "Could not save guide progress.";
    }
    return {};
}

} // namespace

std::string OnboardingFileError::description() const {
    auto text = sentence(kind);
    // `detail` is left out for all kinds, and an empty cause adds no trailing space.
    if (kind != Kind::unreadable && !cause.empty())
        text += " " + cause;
    return text;
}

} // namespace wynfold
