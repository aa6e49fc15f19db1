// A window's own icon as its app hands it to the window server: one square-ish image of 32-bit
// pixels.
#pragma once

#include <cstdint>
#include <vector>

namespace wynfold::platform {

struct WindowIconImage {
    int width = 0;  // pixels
    int height = 0; // pixels
    // width × height pixels, rows top to bottom, each 0xAARRGGBB with straight (not
    // premultiplied) alpha.
    std::vector<std::uint32_t> pixels;

    bool operator==(const WindowIconImage&) const = default;
};

} // namespace wynfold::platform
