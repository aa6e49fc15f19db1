// The browser as the user's sentences name it: by its own display name ("Chromium", "Google
// Chrome"), never by another browser of its family, which shares its app id here.
#pragma once

#include "WynfoldCore/Engine/AppWindow.h"
#include "WynfoldCore/Setups/SavedAssignment.h"

#include <optional>
#include <string>
#include <vector>

namespace wynfold {

// The name a window of the running browser carries, else the one a saved window of it was saved
// with; absent when neither names it.
std::optional<std::string> browserName(const std::vector<AppWindow>& windows,
                                       const std::vector<SavedAssignment>& saved);

// Where a word stands in its sentence, which decides its capital letter.
enum class SentencePosition { start, middle };

// The browser in a sentence: its name, or "the browser" ("The browser" at the start of one).
std::string browserInSentence(const std::optional<std::string>& name,
                              SentencePosition position = SentencePosition::middle);

} // namespace wynfold
