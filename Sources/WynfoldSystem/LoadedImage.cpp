/*
 * Walks the loader's list of images through a callback that records the first matching one, with
 * its path, load bias and executable segments. Addresses can then be tested against those
 * segments.
 */
#include "WynfoldSystem/LoadedImage.h"

#include <algorithm>
#include <link.h>

namespace wynfold {
namespace {

struct ImageSearch {
    std::string suffix;
    std::optional<LoadedImage> found;
};

int visitImage(dl_phdr_info* info, size_t, void* context) {
    auto* search = static_cast<ImageSearch*>(context);
    const std::string_view path = info->dlpi_name ? info->dlpi_name : "";
    // Returning 0 lets the walk go on, while the 1 below ends it.
    if (!path.ends_with(search->suffix))
        return 0;
    LoadedImage image{std::string(path), info->dlpi_addr, {}};
    for (ElfW(Half) index = 0; index < info->dlpi_phnum; ++index) {
        const auto& header = info->dlpi_phdr[index];
        // With load bias 0x7000, a segment at 0x1000 of size 0x500 becomes [0x8000, 0x8500).
        if (header.p_type == PT_LOAD && (header.p_flags & PF_X) != 0)
            image.code.push_back({info->dlpi_addr + header.p_vaddr,
                                  info->dlpi_addr + header.p_vaddr + header.p_memsz});
    }
    search->found = std::move(image);
    return 1;
}

} // namespace

bool LoadedImage::holdsCode(std::uintptr_t address) const {
    return std::ranges::any_of(code, [&](const CodeRange& range) {
        return address >= range.start && address < range.end;
    });
}

std::optional<LoadedImage> findLoadedImage(std::string_view fileName) {
    // The slash forces a whole file name: "libA.so" does not match a path ending in "mylibA.so".
    ImageSearch search{"/" + std::string(fileName), std::nullopt};
    dl_iterate_phdr(visitImage, &search);
    return search.found;
}

} // namespace wynfold
