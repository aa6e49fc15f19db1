/*
 * Sorts and compares names under a given locale, using the order object both as a sort comparator
 * and through compare, whose result is held against zero.
 */
#include "WynfoldCore/Text/LocalizedStandardOrder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wynfold {
namespace {

TEST(LocalizedStandardOrder, SortsNamesAsPeopleExpect) {
    const LocalizedStandardOrder order("en_US");
    std::vector<std::string> names{"app 10", "Zeta", "App 2", "éclair", "Editor", "app 1", "Beta"};
    std::stable_sort(names.begin(), names.end(), order);
    // Digit runs count as numbers: 2 comes before 10, though character by character "app 10" would
    // precede "App 2". "éclair" precedes "Editor" because c comes before d once the accent is set
    // aside.
    EXPECT_EQ(names, (std::vector<std::string>{"app 1", "App 2", "app 10", "Beta", "éclair",
                                               "Editor", "Zeta"}));
}

TEST(LocalizedStandardOrder, IgnoresCaseAndWidthButNotDiacritics) {
    const LocalizedStandardOrder order("en_US");
    EXPECT_TRUE(order.compare("Mail", "mail") == 0);
    EXPECT_TRUE(order.compare("\uFF2D\uFF41\uFF49\uFF4C", "Mail") == 0); // full-width "Ｍａｉｌ"
    EXPECT_TRUE(order.compare("resume", "résumé") < 0);
    EXPECT_TRUE(order.compare("File 9", "File 09") == 0) << "numbers compare by value";
}

TEST(LocalizedStandardOrder, FollowsTheGivenLocale) {
    // Swedish sorts ö after z; English sorts it with o.
    EXPECT_TRUE(LocalizedStandardOrder("sv_SE").compare("öl", "zebra") > 0);
    EXPECT_TRUE(LocalizedStandardOrder("en_US").compare("öl", "zebra") < 0);
    // An unknown locale must still yield a usable order, not a failure.
    EXPECT_EQ(LocalizedStandardOrder("xx_NOWHERE").compare("b", "A"), std::weak_ordering::greater);
}

} // namespace
} // namespace wynfold
