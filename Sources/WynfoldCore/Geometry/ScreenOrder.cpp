/*
 * Orders screens by their frames, live or as saved with their windows. The saved order looks both
 * screens up in a map of frames and falls back on whether each has one.
 */
#include "WynfoldCore/Geometry/ScreenOrder.h"

namespace wynfold::screenOrder {

bool precedes(const Rect& left, const Rect& right) {
    if (left.minX() != right.minX())
        return left.minX() < right.minX();
    return left.minY() < right.minY();
}

std::map<std::string, Rect> savedFrames(const std::vector<SavedAssignment>& assignments) {
    std::map<std::string, Rect> frames;
    // An existing entry is kept, so the first placement of a screen wins.
    for (const auto& assignment : assignments)
        if (assignment.windowPlacement)
            frames.try_emplace(assignment.displayID, assignment.windowPlacement->usableFrame);
    return frames;
}

bool savedScreenPrecedes(const std::map<std::string, Rect>& frames, const std::string& left,
                         const std::string& right) {
    const auto leftFrame = frames.find(left);
    const auto rightFrame = frames.find(right);
    // With both frames missing this is false either way round, as a sort's comparison requires of
    // equals.
    if (leftFrame == frames.end() || rightFrame == frames.end())
        return leftFrame != frames.end() && rightFrame == frames.end();
    return precedes(leftFrame->second, rightFrame->second);
}

} // namespace wynfold::screenOrder
