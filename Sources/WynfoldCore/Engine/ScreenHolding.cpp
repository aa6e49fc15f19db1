/*
 * Scans the screens once, keeping the best overlap so far, and returns a copy of the winner.
 */
#include "WynfoldCore/Engine/ScreenHolding.h"

namespace wynfold {

std::optional<Display> screenHolding(const Rect& frame, const std::vector<Display>& screens) {
    if (screens.empty())
        return std::nullopt;
    const Display* best = &screens.front();
    double bestArea = frame.intersection(best->frame).area();
    for (const auto& screen : screens) {
        const double area = frame.intersection(screen.frame).area();
        // Strictly greater, so a tie keeps the earlier screen: overlaps of 300, 500 and 500 choose
        // the second.
        if (area > bestArea) {
            best = &screen;
            bestArea = area;
        }
    }
    return *best;
}

} // namespace wynfold
