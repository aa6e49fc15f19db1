// Digits of one width in any font: where a font's digits differ in width, each digit stands in a
// cell as wide as the font's widest digit, its glyph centred in it, so that a count that changes
// keeps its place and its length. Qt 6.4 cannot ask a font for its tabular figures.
#pragma once

#include <QFont>
#include <QStringView>
#include <array>
#include <functional>
#include <vector>

namespace wynfold::ui {

// One piece of a text drawn at its own place: a digit, or a run of other characters.
struct DigitCellRun {
    qsizetype start = 0;  // in the text
    qsizetype length = 0; // characters
    double x = 0;         // where its glyphs start, from the text's start

    bool operator==(const DigitCellRun&) const = default;
};

struct DigitCellLayout {
    std::vector<DigitCellRun> runs; // in the text's order
    double width = 0;               // of the whole text

    bool operator==(const DigitCellLayout&) const = default;
};

// `digitWidths[d]` is the advance of the digit d, `advance(run)` the width of a run of other
// characters. Digits that are all of one width leave the text one run, shaped as a whole.
DigitCellLayout digitCellLayout(QStringView text, const std::array<double, 10>& digitWidths,
                                const std::function<double(QStringView)>& advance);

// The advances of the digits 0 to 9 in `font`.
std::array<double, 10> digitWidths(const QFont& font);

// `text` laid out in `font` with its digits in cells.
DigitCellLayout digitCellLayout(QStringView text, const QFont& font);

} // namespace wynfold::ui
