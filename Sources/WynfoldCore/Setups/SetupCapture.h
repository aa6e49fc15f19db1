// One reading of the live windows taken for a save or an update: the saved windows a setup would
// hold and the apps whose windows could not be read. Never stored.
#pragma once

#include "WynfoldCore/Setups/SavedAssignment.h"

#include <string>
#include <vector>

namespace wynfold {

struct SetupCapture {
    std::vector<SavedAssignment> assignments; // one per captured window, in capture order
    std::vector<std::string> omittedApps;     // names of apps left out; the order means nothing

    // True when both hold the same windows of the same app launches on the same screens and
    // Desktops, and left out the same apps. Order, repeats of a window, frames, titles and
    // identities do not count; a name left out twice in one and once in the other does.
    bool hasSameComposition(const SetupCapture& other) const;

    // True when this fresh capture may be written in place of the previewed `other`: the same
    // composition, and each window at the same place as its earlier self within 4 points, on a
    // screen whose usable area kept exactly its frame. Titles may differ.
    bool hasSameLayout(const SetupCapture& other) const;
};

} // namespace wynfold
