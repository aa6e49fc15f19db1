// A country reaches usage events only as two capital letters naming a real region.
#include "WynfoldCore/Analytics/AnalyticsCountry.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

// Checks that a region code is turned into a country with its code, English name and event
// properties, and that other text is refused. The code goes through `fromCode`, whose result is
// empty on refusal, so it is tested before it is dereferenced.
TEST(AnalyticsCountry, KnownRegionCodeGivesItsEnglishName) {
    const auto germany = AnalyticsCountry::fromCode("DE");
    ASSERT_TRUE(germany);
    EXPECT_EQ(germany->code(), "DE");
    EXPECT_EQ(germany->name(), "Germany");
    EXPECT_EQ(germany->properties(),
              (std::map<std::string, std::string>{{"$geoip_country_code", "DE"},
                                                  {"$geoip_country_name", "Germany"}}));
    EXPECT_EQ(AnalyticsCountry::fromCode("JP")->name(), "Japan");
}

TEST(AnalyticsCountry, AnythingButTwoCapitalLettersOfARealRegionIsNoCountry) {
    // EU, UN, XX and others here have the right shape, two capital letters, so a check of the
    // shape alone would let them through.
    for (const char* code :
         {"de", "De", "DEU", "D", "", " DE", "DE ", "D1", "ÄB", "EU", "UN", "XX", "ZZ", "QQ", "AA"})
        EXPECT_EQ(AnalyticsCountry::fromCode(code), std::nullopt) << "\"" << code << "\"";
}

} // namespace
} // namespace wynfold
