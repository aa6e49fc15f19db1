// Whether a refresh also renews the setup guide's window preview (on the guide's save page, while
// nothing runs) or keeps it as it is.
#pragma once

namespace wynfold {

enum class OnboardingPreview {
    renew,
    keep,
};

} // namespace wynfold
