#include "WynfoldCore/Text/CaseAndDiacriticFolding.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

TEST(CaseAndDiacriticFolding, TellsWhichNamesAreTheSame) {
    struct Case {
        const char* left;
        const char* right;
        bool same;
    };
    const Case cases[] = {
        {"Work", "work", true},
        {"Work", "WORK", true},
        {"Work", "Wörk", true},
        {"Wörk", "Wo\u0308rk", true}, // composed and decomposed ö
        {"Café", "CAFE", true},
        {"Straße", "STRASSE", true},         // full case folding
        {"\u0130stanbul", "istanbul", true}, // dotted capital I folds to i with a dot, dot dropped
        {"Work", "Work 2", false},           // the whole length counts
        {"Work", "Work ", false},            // no trimming here; callers trim first
        {"Work", "\uFF37ork", false},        // a full-width W is another character
        {"Setup 1", "Setup \u0661", false},  // an Arabic-Indic one is not the digit 1
        {"Ærø", "aero", false},              // letters of their own, not a letter with a mark
        {"", "", true},
    };
    for (const auto& [left, right, same] : cases)
        EXPECT_EQ(foldingCaseAndDiacritics(left) == foldingCaseAndDiacritics(right), same)
            << left << " / " << right;
}

TEST(CaseAndDiacriticFolding, FoldedFormServesAsAKey) {
    EXPECT_EQ(foldingCaseAndDiacritics("Wörk"), "work");
    EXPECT_EQ(foldingCaseAndDiacritics("ÉCOLE"), foldingCaseAndDiacritics("école"));
}

TEST(CaseAndDiacriticFolding, FindsASearchAnywhereInAText) {
    struct Case {
        const char* text;
        const char* search;
        bool found;
    };
    const Case cases[] = {
        {"Terminal", "term", true},
        {"Notes — Résumé", "resume", true},
        {"Notes — Re\u0301sume\u0301", "RÉSUMÉ", true}, // decomposed text, composed search
        {"Große Liste", "grosse", true},
        {"Editor", "Editor ", false}, // the search is used as typed
        {"Two words", " ", true},
        {"Oneword", " ", false},
        {"Editor", "", false},
        {"Editor", "\u0301", false}, // nothing left of a lone accent
        {"Ærø", "ae", false},
    };
    for (const auto& [text, search, found] : cases)
        EXPECT_EQ(containsIgnoringCaseAndDiacritics(text, search), found)
            << text << " / " << search;
}

} // namespace
} // namespace wynfold
