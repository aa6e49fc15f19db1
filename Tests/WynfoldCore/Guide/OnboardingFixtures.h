// Guide records for tests: a new one, or one as a stored file would bring it back.
#pragma once

#include "WynfoldCore/Guide/OnboardingProgress.h"

#include <nlohmann/json.hpp>

namespace wynfold::testing {

inline constexpr Date guideStart{1000};

// A new record made at `guideStart`, with the given stored fields changed, read back as the file
// reader would: the way to reach states no operation leads to, such as the Desktop page.
OnboardingProgress storedGuide(const nlohmann::json& changes = nlohmann::json::object());

} // namespace wynfold::testing
