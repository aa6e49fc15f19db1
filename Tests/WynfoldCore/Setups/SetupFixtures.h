// The setups of Fixtures/two-setups.json, built in code: between them they use every field of
// every stored record.
#pragma once

#include "WynfoldCore/Setups/SavedSetup.h"

#include <string>
#include <vector>

namespace wynfold::testing {

std::vector<SavedSetup> twoSetupsUsingEveryField();
std::string fixturePath(const std::string& name);

} // namespace wynfold::testing
