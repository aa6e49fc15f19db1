/*
 * Hashes the namespace's bytes followed by the name's with SHA-1 and turns the start of the digest
 * into a UUID. A text name goes through the byte version, so equal bytes give equal UUIDs.
 */
#include "Platform/X11/NameBasedUUID.h"

#include <openssl/evp.h>
#include <vector>

namespace wynfold::platform::x11 {

UUID nameBasedUUID(const UUID& space, std::span<const std::uint8_t> name) {
    std::vector<std::uint8_t> input(space.bytes().begin(), space.bytes().end());
    input.insert(input.end(), name.begin(), name.end());
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(input.data(), input.size(), digest, &length, EVP_sha1(), nullptr);
    UUID::Bytes bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = digest[i];
    // Only the high bits change: 0xAB here becomes 0x5B, and 0xFF in byte 8 becomes 0xBF.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x50); // version 5
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    return UUID(bytes);
}

UUID nameBasedUUID(const UUID& space, std::string_view name) {
    return nameBasedUUID(
        space, std::span(reinterpret_cast<const std::uint8_t*>(name.data()), name.size()));
}

} // namespace wynfold::platform::x11
