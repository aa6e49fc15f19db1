// Digits in cells: where a font's digits differ in width, each digit stands centred in a cell as
// wide as the widest, so that counts of as many digits are as long; a font whose digits are
// all alike leaves the text whole.
#include "WynfoldUI/Kit/DigitCells.h"

#include <QString>
#include <gtest/gtest.h>
#include <vector>

namespace wynfold::ui {
namespace {

// Every other character is 5 wide.
double fiveEach(QStringView run) {
    return 5.0 * static_cast<double>(run.size());
}

constexpr std::array<double, 10> narrowOne{6, 4, 6, 6, 6, 6, 6, 6, 6, 6};
constexpr std::array<double, 10> allAlike{6, 6, 6, 6, 6, 6, 6, 6, 6, 6};

TEST(DigitCells, EachDigitStandsCentredInACellAsWideAsTheWidestDigit) {
    struct Case {
        const char* text;
        std::array<double, 10> digits;
        std::vector<DigitCellRun> runs;
        double width;
    };
    const Case cases[] = {
        {"3 of 12 windows",
         narrowOne,
         {{0, 1, 0}, {1, 4, 6}, {5, 1, 27}, {6, 1, 32}, {7, 8, 38}},
         78},
        {"11", narrowOne, {{0, 1, 1}, {1, 1, 7}}, 12},
        {"88", narrowOne, {{0, 1, 0}, {1, 1, 6}}, 12},
        {"Done", narrowOne, {{0, 4, 0}}, 20},
        {"3 of 12 windows", allAlike, {{0, 15, 0}}, 75},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.text);
        const auto layout = digitCellLayout(QString::fromUtf8(test.text), test.digits, fiveEach);
        EXPECT_EQ(layout.runs, test.runs);
        EXPECT_DOUBLE_EQ(layout.width, test.width);
    }
}

} // namespace
} // namespace wynfold::ui
