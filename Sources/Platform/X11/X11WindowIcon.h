// A window's own icon from its _NET_WM_ICON property: a list of images, each its width, its
// height and then width × height ARGB pixels. Any client can write the property, so every size
// in it is checked against what the property really holds before a pixel is read.
#pragma once

#include "Platform/WindowList/WindowIconImage.h"

#include <cstdint>
#include <optional>
#include <span>

namespace wynfold::platform::x11 {

// The widest or tallest icon side read; a larger image ends the list.
inline constexpr std::uint32_t windowIconSideLimit = 1024;

// Of the images that fit in `words`, the smallest whose longer side reaches `preferredSize`,
// else the largest. Reading stops at the first image whose sides are zero or above the limit,
// or whose pixels run past the end; the images before it still count.
std::optional<WindowIconImage> chooseWindowIcon(std::span<const std::uint32_t> words,
                                                int preferredSize);

} // namespace wynfold::platform::x11
