// The model's name alone, for the headers that only hold a reference to it: they need not pull in
// the model and everything its header includes.
#pragma once

namespace wynfold {
class WynfoldModel;
} // namespace wynfold
