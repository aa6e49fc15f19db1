// latest-check.json's exact text: sorted keys, the log oldest first, UTC times in whole seconds.
#include "WynfoldCore/Foundation/ISO8601.h"
#include "WynfoldCore/Report/DiagnosticReport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace wynfold {
namespace {

TEST(DiagnosticReport, EveryMemberInKeyOrderWithTheLogOldestFirst) {
    // The log goes in newest first, and the text must turn it round. The second entry leaves its
    // success unset, which has to come out as null and not as a missing key or as false.
    const DiagnosticReport report{
        .accessibility = true,
        .backend = "X11/EWMH",
        .backendAvailable = false,
        .activity = {ActivityEntry{.time = Date::fromUnixSeconds(1700000001.75),
                                   .title = "Work saved.",
                                   .detail = "2 window assignments saved.",
                                   .succeeded = true},
                     ActivityEntry{.time = Date::fromUnixSeconds(1700000000),
                                   .title = "Screen setup changed",
                                   .detail = "Refresh / try again"}},
        .os = "Debian GNU/Linux 12",
        .screens = {Display{.name = "Built-in Display", .desktops = {Desktop{}, Desktop{}}}},
        .verifiedMoves = 3};

    // Comparing the whole text also fixes the indent, the unescaped slash and the lack of a final
    // line break. The time 1700000001.75 becomes 22:13:21, as the fraction is dropped and not
    // rounded up, and the two Desktops appear as a count.
    EXPECT_EQ(report.encoded(), R"({
  "accessibility": true,
  "backend": "X11/EWMH",
  "backendAvailable": false,
  "events": [
    {
      "detail": "Refresh / try again",
      "passed": null,
      "time": "2023-11-14T22:13:20Z",
      "title": "Screen setup changed"
    },
    {
      "detail": "2 window assignments saved.",
      "passed": true,
      "time": "2023-11-14T22:13:21Z",
      "title": "Work saved."
    }
  ],
  "os": "Debian GNU/Linux 12",
  "screens": [
    {
      "desktops": 2,
      "name": "Built-in Display"
    }
  ],
  "verifiedMoves": 3
})");
}

TEST(DiagnosticReport, EmptyLogAndNoScreensAreEmptyArrays) {
    const auto text = DiagnosticReport{.backend = "simulated"}.encoded();
    const auto json = nlohmann::json::parse(text);
    EXPECT_EQ(json["events"], nlohmann::json::array());
    EXPECT_EQ(json["screens"], nlohmann::json::array());
    // Members left unset keep their keys, so a reader of the report finds the same seven whatever
    // was known.
    EXPECT_EQ(json.size(), 7u);
}

TEST(DiagnosticReport, TextThatIsNotUTF8IsReplacedNotFatal) {
    // The byte FF cannot occur in UTF-8, and the JSON library's default when writing such text is
    // to throw. The space after it matters in C++ too, as it ends the hex escape.
    const DiagnosticReport report{.activity = {ActivityEntry{.title = "Bad \xff title"}}};
    const auto json = nlohmann::json::parse(report.encoded());
    EXPECT_EQ(json["events"][0]["title"], "Bad \xEF\xBF\xBD title");
}

TEST(ISO8601, WholeSecondsInUTC) {
    // Fractions go down to the earlier second, not towards zero: -0.5 belongs to the last second
    // of 1969, where cutting off the fraction would give 1970. The last row is the final second of
    // a leap day.
    const struct {
        double unixSeconds;
        const char* text;
    } cases[] = {
        {0, "1970-01-01T00:00:00Z"},
        {978307200.999, "2001-01-01T00:00:00Z"},
        {-0.5, "1969-12-31T23:59:59Z"},
        {1709251199, "2024-02-29T23:59:59Z"},
    };
    for (const auto& example : cases)
        EXPECT_EQ(iso8601UTC(Date::fromUnixSeconds(example.unixSeconds)), example.text);
}

} // namespace
} // namespace wynfold
