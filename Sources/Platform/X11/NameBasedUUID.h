// Name-based (version 5) UUIDs: the same name in the same namespace always gives the same UUID,
// so that a monitor or a Desktop keeps its UUID from one run to the next.
#pragma once

#include "WynfoldCore/Foundation/UUID.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace wynfold::platform::x11 {

UUID nameBasedUUID(const UUID& space, std::span<const std::uint8_t> name);
UUID nameBasedUUID(const UUID& space, std::string_view name);

} // namespace wynfold::platform::x11
