// A shared object as the dynamic loader mapped it into this process: its file, where it was
// loaded and which address ranges hold its code.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wynfold {

struct LoadedImage {
    // Loaded addresses [start, end) of a segment mapped executable.
    struct CodeRange {
        std::uintptr_t start = 0;
        std::uintptr_t end = 0;
    };

    std::string path;            // the image file as the loader opened it
    std::uintptr_t loadBias = 0; // added to the file's addresses
    std::vector<CodeRange> code;

    // Whether `address` lies in code of the image: a symbol of a damaged or foreign file could
    // name any address, and calling it would jump there.
    bool holdsCode(std::uintptr_t address) const;
};

// The first loaded image whose path ends in "/" + `fileName`.
std::optional<LoadedImage> findLoadedImage(std::string_view fileName);

} // namespace wynfold
