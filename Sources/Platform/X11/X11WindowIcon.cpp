#include "Platform/X11/X11WindowIcon.h"

#include <algorithm>
#include <vector>

namespace wynfold::platform::x11 {
namespace {

// Where one image of the list lies: its sides and the index of its first pixel.
struct IconEntry {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::size_t start = 0;

    std::uint32_t side() const { return std::max(width, height); }
};

std::vector<IconEntry> entries(std::span<const std::uint32_t> words) {
    std::vector<IconEntry> found;
    std::size_t offset = 0;
    while (words.size() - offset >= 2) {
        const std::uint32_t width = words[offset], height = words[offset + 1];
        if (width == 0 || height == 0 || width > windowIconSideLimit ||
            height > windowIconSideLimit)
            break;
        // Both sides are at most 1024, so the product cannot overflow.
        const std::size_t pixels = std::size_t{width} * height;
        if (pixels > words.size() - offset - 2)
            break;
        found.push_back({width, height, offset + 2});
        offset += 2 + pixels;
    }
    return found;
}

} // namespace

std::optional<WindowIconImage> chooseWindowIcon(std::span<const std::uint32_t> words,
                                                int preferredSize) {
    const auto found = entries(words);
    if (found.empty())
        return std::nullopt;
    const auto wanted = static_cast<std::uint32_t>(std::max(preferredSize, 1));
    // A candidate that reaches the wanted size beats one that does not; among those that reach
    // it the smaller wins, among those that do not the larger.
    const auto isBetter = [wanted](const IconEntry& candidate, const IconEntry& chosen) {
        const bool reaches = candidate.side() >= wanted, chosenReaches = chosen.side() >= wanted;
        if (reaches != chosenReaches)
            return reaches;
        return reaches ? candidate.side() < chosen.side() : candidate.side() > chosen.side();
    };
    const IconEntry* chosen = &found.front();
    for (const auto& entry : found)
        if (isBetter(entry, *chosen))
            chosen = &entry;
    const auto first = words.begin() + static_cast<std::ptrdiff_t>(chosen->start);
    return WindowIconImage{
        .width = static_cast<int>(chosen->width),
        .height = static_cast<int>(chosen->height),
        .pixels = {first, first + static_cast<std::ptrdiff_t>(std::size_t{chosen->width} *
                                                              chosen->height)}};
}

} // namespace wynfold::platform::x11
