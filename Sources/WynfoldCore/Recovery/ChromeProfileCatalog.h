// The browser's profiles as its "Local State" file lists them, with every text by which a
// profile shows itself in a window's profile control. Account names live here in memory only,
// for matching: they are never stored, logged or reported.
#pragma once

#include "WynfoldCore/Setups/BrowserProfile.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace wynfold {

class ChromeProfileCatalog {
public:
    struct Entry {
        BrowserProfile profile;
        // Every text that names this profile in a profile control; always holds its own name.
        std::set<std::string> labels;

        bool operator==(const Entry&) const = default;
    };

    // Reads the contents of "Local State". Throws `JSONDecodingFailure` when the text is not
    // JSON, is nested too deeply, is not an object at the top, or holds a member read here with
    // the wrong type; a null member counts as absent. Without a profile table the catalog is
    // empty.
    explicit ChromeProfileCatalog(std::string_view data);

    // One entry per usable profile, by folder name in plain byte order ("Profile 10" before
    // "Profile 2").
    const std::vector<Entry>& entries() const { return entries_; }

    // The one profile the texts read from a profile control name; absent when none does, or
    // when they fit several profiles or contradict each other. Texts that name no profile at
    // all are ignored.
    std::optional<BrowserProfile> profile(const std::vector<std::string>& matching) const;

private:
    std::vector<Entry> entries_;
    // Folder names by label, the labels in canonically composed form, so that texts compare
    // under canonical equivalence.
    std::map<std::string, std::set<std::string>> foldersByLabel_;
};

} // namespace wynfold
