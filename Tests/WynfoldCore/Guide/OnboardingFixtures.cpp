/*
 * Makes guide records by encoding a new one, overwriting stored keys and decoding the result.
 */
#include "Guide/OnboardingFixtures.h"

#include "WynfoldCore/Guide/OnboardingFile.h"

#include <gtest/gtest.h>

namespace wynfold::testing {

OnboardingProgress storedGuide(const nlohmann::json& changes) {
    auto stored = OnboardingFile::encode(OnboardingProgress(guideStart));
    stored.update(changes);
    auto progress = OnboardingFile::decode(stored.dump());
    EXPECT_TRUE(progress.ok()) << progress.error().description();
    // After a failed decode the caller gets a new record and goes on.
    return progress.ok() ? progress.value() : OnboardingProgress(guideStart);
}

} // namespace wynfold::testing
