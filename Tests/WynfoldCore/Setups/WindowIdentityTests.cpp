// Identity clues survive relaunches: valid profile folders, and how observations fold in.
#include "WynfoldCore/Setups/SavedWindowIdentity.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

// Checks two rules by tables: which folder names count as browser profile folders, and how a new
// observation of a window is folded into the identity held for it. Folder names are matched
// exactly, with no trimming or change of case. In a merge the identifier, the document and the
// profile are each decided separately, so one observation can update one part and leave another as
// it was.
TEST(BrowserProfile, ValidDirectory) {
    const std::pair<const char*, bool> cases[] = {
        {"Default", true},    {"Profile 1", true},    {"Profile 12", true},  {"default", false},
        {"Default ", false},  {"Profile", false},     {"Profile 1a", false}, {"Profile  1", false},
        {"profile 1", false}, {"Profile 1\n", false}, {"", false},           {"Profile ", false},
        {"Profile ١", false}, // an Arabic-Indic digit is not an ASCII digit
    };
    // The quotes in the message make a trailing space or an empty name visible.
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(BrowserProfile::validDirectory(text), valid) << '"' << text << '"';
}

// The first two share a folder and differ only in display name, while the third has another
// folder; the merge cases turn on that difference.
const BrowserProfile defaultPersonal{"Default", "Personal"};
const BrowserProfile defaultRenamed{"Default", "Home"};
const BrowserProfile work{"Profile 2", "Work"};

// The identities are written as identifier, document and profile, in that order. An empty pair of
// braces in a place means that part is absent, which is not the same input as an empty string.
struct MergeCase {
    const char* name;
    SavedWindowIdentity held;
    // No value means there was no observation at all, as opposed to an observation in which each
    // part is absent.
    std::optional<SavedWindowIdentity> observed;
    SavedWindowIdentity expected;
};

TEST(SavedWindowIdentity, MergingObservation) {
    const MergeCase cases[] = {
        {"absent observation keeps everything",
         {"id", "doc", work},
         std::nullopt,
         {"id", "doc", work}},
        {"absent observation of an empty identity", {}, std::nullopt, {}},
        {"blank identifier keeps the held one",
         {"id", {}, {}},
         SavedWindowIdentity{"   ", {}, {}},
         {"id", {}, {}}},
        {"line breaks only keep the held one",
         {"id", {}, {}},
         SavedWindowIdentity{"\n\t", {}, {}},
         {"id", {}, {}}},
        {"padded identifier is taken untrimmed",
         {"id", {}, {}},
         SavedWindowIdentity{" new ", {}, {}},
         {" new ", {}, {}}},
        {"empty document keeps the held one",
         {{}, "doc", {}},
         SavedWindowIdentity{{}, "", {}},
         {{}, "doc", {}}},
        {"documents absent on both sides", {}, SavedWindowIdentity{}, {}},
        {"same folder takes the new display name",
         {{}, {}, defaultPersonal},
         SavedWindowIdentity{{}, {}, defaultRenamed},
         {{}, {}, defaultRenamed}},
        {"another folder keeps the held profile",
         {{}, {}, defaultPersonal},
         SavedWindowIdentity{{}, {}, work},
         {{}, {}, defaultPersonal}},
        {"first profile is learnt", {}, SavedWindowIdentity{{}, {}, work}, {{}, {}, work}},
        {"missing profile keeps the held one",
         {{}, {}, work},
         SavedWindowIdentity{"x", {}, {}},
         {"x", {}, work}},
    };
    // Blankness only decides whether an identifier is taken: "   " leaves "id" in place, while "
    // new " replaces it with its spaces. A profile is taken when none is held or when the folders
    // are equal.
    for (const auto& c : cases)
        EXPECT_EQ(c.held.mergingObservation(c.observed), c.expected) << c.name;
}

TEST(SavedWindowIdentity, DisplayNameCountsForEquality) {
    // The merge case for a new display name relies on this: if equality ignored names, it would
    // pass even with the old name kept. The parentheses stop the macro from splitting its
    // arguments at the commas inside the braces.
    EXPECT_NE((SavedWindowIdentity{{}, {}, defaultPersonal}),
              (SavedWindowIdentity{{}, {}, defaultRenamed}));
}

} // namespace
} // namespace wynfold
