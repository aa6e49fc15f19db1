// A 128-bit universally unique identifier, written in the canonical upper-case form.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace wynfold {

class UUID {
public:
    using Bytes = std::array<std::uint8_t, 16>;

    constexpr UUID() = default;
    constexpr explicit UUID(Bytes bytes)
        : bytes_(bytes) {}

    // A new random (version 4) identifier.
    static UUID random();
    // Reads the 36-character form of five hyphen-joined groups of 8, 4, 4, 4 and 12
    // hexadecimal digits, in either case; anything else is absent.
    static std::optional<UUID> parse(std::string_view text);

    // The canonical form with upper-case digits, e.g. "E621E1F8-C36C-495A-93FC-0C247A3E6E5F".
    std::string uuidString() const;
    const Bytes& bytes() const { return bytes_; }

    auto operator<=>(const UUID&) const = default;

private:
    Bytes bytes_{};
};

} // namespace wynfold

template <> struct std::hash<wynfold::UUID> {
    std::size_t operator()(const wynfold::UUID& uuid) const noexcept {
        std::size_t hash = 0;
        for (auto byte : uuid.bytes())
            hash = hash * 131 + byte;
        return hash;
    }
};
