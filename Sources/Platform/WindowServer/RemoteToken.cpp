/*
 * Converts a remote token to and from its fixed byte layout. Both directions build on shift
 * helpers, so the result does not depend on the machine's byte order. Writing and parsing must
 * keep the same offsets: 0, 4, 8 and 12.
 */
#include "Platform/WindowServer/RemoteToken.h"

namespace wynfold::platform {
namespace {

void putLittleEndian(RemoteToken::Bytes& bytes, std::size_t offset, std::uint64_t value,
                     int width) {
    for (int i = 0; i < width; ++i)
        bytes[offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint64_t readLittleEndian(const RemoteToken::Bytes& bytes, std::size_t offset, int width) {
    std::uint64_t value = 0;
    // Starts at the highest byte, so the bytes 02 01 give 0x0102.
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | bytes[offset + static_cast<std::size_t>(i)];
    return value;
}

} // namespace

RemoteToken::Bytes RemoteToken::bytes() const {
    // Zero-filling supplies the reserved bytes 4 to 7, which parse insists on.
    Bytes result{};
    putLittleEndian(result, 0, static_cast<std::uint32_t>(pid), 4);
    putLittleEndian(result, 8, kind, 4);
    putLittleEndian(result, 12, elementID, 8);
    return result;
}

std::optional<RemoteToken> RemoteToken::parse(const Bytes& bytes) {
    if (readLittleEndian(bytes, 4, 4) != 0 || readLittleEndian(bytes, 8, 4) != kind)
        return std::nullopt;
    return RemoteToken{
        static_cast<std::int32_t>(static_cast<std::uint32_t>(readLittleEndian(bytes, 0, 4))),
        readLittleEndian(bytes, 12, 8)};
}

} // namespace wynfold::platform
