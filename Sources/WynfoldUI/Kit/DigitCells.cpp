/*
 * Splits a text into runs with a place for each: a digit gets a cell of its own, and the
 * characters between digits stay together. The core function works from given widths and a
 * measuring function, so it needs no font; the overload for a font supplies both from its metrics.
 */
#include "WynfoldUI/Kit/DigitCells.h"

#include <QFontMetricsF>
#include <algorithm>

namespace wynfold::ui {
namespace {

bool isDigit(QChar character) {
    // Only ASCII digits count, because the distance from 0 is the index into the ten widths.
    return character >= u'0' && character <= u'9';
}

} // namespace

DigitCellLayout digitCellLayout(QStringView text, const std::array<double, 10>& digitWidths,
                                const std::function<double(QStringView)>& advance) {
    const auto [narrowest, widest] = std::ranges::minmax(digitWidths);
    if (narrowest == widest || text.isEmpty())
        return {.runs = {{.start = 0, .length = text.size()}}, .width = advance(text)};

    DigitCellLayout layout;
    double x = 0;
    qsizetype at = 0;
    while (at < text.size()) {
        if (isDigit(text[at])) {
            const double own = digitWidths[static_cast<std::size_t>(text[at].unicode() - u'0')];
            // If the widest digit is 8 and a 1 is 5 wide, the 1 starts 1.5 into its cell and x
            // still moves on by 8.
            layout.runs.push_back({.start = at, .length = 1, .x = x + (widest - own) / 2});
            x += widest;
            ++at;
            continue;
        }
        const auto start = at;
        while (at < text.size() && !isDigit(text[at]))
            ++at;
        layout.runs.push_back({.start = start, .length = at - start, .x = x});
        x += advance(text.mid(start, at - start));
    }
    layout.width = x;
    return layout;
}

std::array<double, 10> digitWidths(const QFont& font) {
    const QFontMetricsF metrics(font);
    std::array<double, 10> widths{};
    for (std::size_t digit = 0; digit < widths.size(); ++digit)
        widths[digit] = metrics.horizontalAdvance(QChar(u'0' + static_cast<char16_t>(digit)));
    return widths;
}

DigitCellLayout digitCellLayout(QStringView text, const QFont& font) {
    const QFontMetricsF metrics(font);
    return digitCellLayout(text, digitWidths(font), [&metrics](QStringView run) {
        return metrics.horizontalAdvance(run.toString());
    });
}

} // namespace wynfold::ui
