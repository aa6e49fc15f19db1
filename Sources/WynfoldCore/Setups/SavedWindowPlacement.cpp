#include "WynfoldCore/Setups/SavedWindowPlacement.h"

#include "WynfoldCore/Placement/Placement.h"

#include <algorithm>
#include <cmath>

namespace wynfold {

bool SavedWindowPlacement::isValid() const {
    return Placement::validFrame(frame) && Placement::validFrame(usableFrame);
}

std::optional<Rect> SavedWindowPlacement::adapted(const Rect& newUsableFrame) const {
    if (!isValid() || !Placement::validFrame(newUsableFrame))
        return std::nullopt;
    const Rect& saved = usableFrame;
    const Rect& target = newUsableFrame;
    double width = frame.width() / saved.width() * target.width();
    double height = frame.height() / saved.height() * target.height();
    double x = target.minX() + (frame.minX() - saved.minX()) / saved.width() * target.width();
    double y = target.minY() + (frame.minY() - saved.minY()) / saved.height() * target.height();
    if (!std::isfinite(width) || !std::isfinite(height) || !std::isfinite(x) || !std::isfinite(y))
        return std::nullopt;

    // A frame that stuck out of its saved screen is cut to the new screen only where it is
    // larger than it, then pushed inside.
    width = std::min(target.width(), width);
    height = std::min(target.height(), height);
    if (!(width > 0 && height > 0))
        return std::nullopt;
    x = std::min(std::max(x, target.minX()), target.maxX() - width);
    y = std::min(std::max(y, target.minY()), target.maxY() - height);
    return Rect::make(x, y, width, height);
}

} // namespace wynfold
