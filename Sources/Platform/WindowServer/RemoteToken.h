// The 20-byte token that names an app's Accessibility element by number, so that elements the
// app does not list (windows on other Desktops) can still be reached.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace wynfold::platform {

struct RemoteToken {
    static constexpr std::uint32_t kind = 0x636F636F;
    using Bytes = std::array<std::uint8_t, 20>;

    std::int32_t pid = 0;
    std::uint64_t elementID = 0;

    // Little-endian: pid (4 bytes), 4 reserved zero bytes, kind (4 bytes), element id (8 bytes).
    Bytes bytes() const;
    // The token in `bytes`, absent when its kind or reserved bytes are wrong.
    static std::optional<RemoteToken> parse(const Bytes& bytes);

    bool operator==(const RemoteToken&) const = default;
};

} // namespace wynfold::platform
